#include "ledger/BigUnsigned.h"

#include <algorithm>
#include <compare>

#include "numeric/UInt128.h"

namespace jorvane::ledger::detail {

using numeric::UInt128;

BigUnsigned::BigUnsigned(std::uint64_t value) {
  if (value != 0) limbs_.push_back(value);
}

BigUnsigned BigUnsigned::FromHalves(std::uint64_t hi, std::uint64_t lo) {
  BigUnsigned result;
  result.limbs_ = {lo, hi};
  result.Trim();
  return result;
}

BigUnsigned BigUnsigned::Power(std::uint64_t base, std::uint32_t exponent) {
  BigUnsigned result(1);
  for (int bit = 31; bit >= 0; --bit) {
    result = result * result;
    if ((exponent >> bit) & 1u) result *= base;
  }
  return result;
}

void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

namespace {

using Limb = std::uint64_t;

// Below this many limbs a product is quicker by the schoolbook.
constexpr std::size_t kKaratsubaLimbs = 40;

// out[0, na + nb) = a × b.
void Schoolbook(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  std::fill(out, out + na + nb, 0);
  for (std::size_t i = 0; i < na; ++i) {
    const UInt128 ai = a[i];
    Limb carry = 0;
    for (std::size_t j = 0; j < nb; ++j) {
      const UInt128 sum = ai * b[j] + out[i + j] + carry;
      out[i + j] = static_cast<Limb>(sum);
      carry = static_cast<Limb>(sum >> 64);
    }
    out[i + nb] = carry;
  }
}

// r[0, n) += x[0, m), m <= n; the carry out of r.
Limb AddInto(Limb* r, std::size_t n, const Limb* x, std::size_t m) {
  Limb carry = 0;
  for (std::size_t i = 0; i < n && (i < m || carry != 0); ++i) {
    const UInt128 sum = static_cast<UInt128>(r[i]) + (i < m ? x[i] : 0) + carry;
    r[i] = static_cast<Limb>(sum);
    carry = static_cast<Limb>(sum >> 64);
  }
  return carry;
}

// r[0, n) -= x[0, m), m <= n, r >= x.
void SubtractFrom(Limb* r, std::size_t n, const Limb* x, std::size_t m) {
  Limb borrow = 0;
  for (std::size_t i = 0; i < n && (i < m || borrow != 0); ++i) {
    const Limb subtrahend = i < m ? x[i] : 0;
    const Limb limb = r[i];
    r[i] = limb - subtrahend - borrow;
    borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
  }
}

// out[0, 2n) = a × b, both of n limbs: (a1·X + a0)(b1·X + b0) with the
// middle term from (a0 + a1)(b0 + b1) - a0·b0 - a1·b1, three products of
// half the size instead of four, so that N^m of a 120,000-month term takes
// a fraction of a second rather than seconds.
void Karatsuba(const Limb* a, const Limb* b, std::size_t n, Limb* out) {
  if (n < kKaratsubaLimbs) {
    Schoolbook(a, n, b, n, out);
    return;
  }
  const std::size_t h = n / 2;
  const std::size_t k = n - h;
  Karatsuba(a, b, h, out);
  Karatsuba(a + h, b + h, k, out + 2 * h);
  std::vector<Limb> sums(2 * (k + 1));
  Limb* sa = sums.data();
  Limb* sb = sa + k + 1;
  std::copy(a + h, a + n, sa);
  sa[k] = AddInto(sa, k, a, h);
  std::copy(b + h, b + n, sb);
  sb[k] = AddInto(sb, k, b, h);
  std::vector<Limb> middle(2 * (k + 1));
  Karatsuba(sa, sb, k + 1, middle.data());
  SubtractFrom(middle.data(), middle.size(), out, 2 * h);
  SubtractFrom(middle.data(), middle.size(), out + 2 * h, 2 * k);
  // a0·b1 + a1·b0 < 2^(64(h + k) + 1): its limbs past n + k are zero.
  AddInto(out + h, n + k, middle.data(), std::min(middle.size(), n + k));
}

}  // namespace

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
  BigUnsigned result;
  if (a.limbs_.empty() || b.limbs_.empty()) return result;
  const std::size_t na = a.limbs_.size();
  const std::size_t nb = b.limbs_.size();
  result.limbs_.resize(na + nb);
  if (std::min(na, nb) < kKaratsubaLimbs) {
    Schoolbook(a.limbs_.data(), na, b.limbs_.data(), nb, result.limbs_.data());
  } else {
    // The shorter padded with zero limbs.
    const std::size_t n = std::max(na, nb);
    std::vector<Limb> pa(a.limbs_);
    std::vector<Limb> pb(b.limbs_);
    pa.resize(n, 0);
    pb.resize(n, 0);
    result.limbs_.resize(2 * n);
    Karatsuba(pa.data(), pb.data(), n, result.limbs_.data());
  }
  result.Trim();
  return result;
}

BigUnsigned& BigUnsigned::operator*=(std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint64_t& limb : limbs_) {
    const UInt128 product = static_cast<UInt128>(limb) * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = static_cast<std::uint64_t>(product >> 64);
  }
  if (carry != 0) limbs_.push_back(carry);
  Trim();
  return *this;
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const UInt128 sum =
        static_cast<UInt128>(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint64_t>(sum);
    carry = static_cast<std::uint64_t>(sum >> 64);
  }
  if (carry != 0) limbs_.push_back(carry);
  return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
    const std::uint64_t limb = limbs_[i];
    limbs_[i] = limb - subtrahend - borrow;
    borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
  }
  Trim();
  return *this;
}

BigUnsigned& BigUnsigned::operator<<=(unsigned bits) {
  if (limbs_.empty()) return *this;
  const unsigned whole = bits / 64;
  const unsigned part = bits % 64;
  if (part != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t next = limb >> (64 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
  return *this;
}

std::uint64_t BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  return 64 * (limbs_.size() - 1) + (64 - static_cast<std::uint64_t>(__builtin_clzll(limbs_.back())));
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

namespace {

// Limb i of value × 2^shift.
std::uint64_t ShiftedLimb(const std::vector<std::uint64_t>& value, std::uint64_t shift, std::size_t i) {
  const std::uint64_t whole = shift / 64;
  const unsigned part = static_cast<unsigned>(shift % 64);
  if (i < whole) return 0;
  const std::size_t j = i - whole;
  const std::uint64_t low = j < value.size() ? value[j] : 0;
  if (part == 0) return low;
  const std::uint64_t below = (j >= 1 && j - 1 < value.size()) ? value[j - 1] : 0;
  return (low << part) | (below >> (64 - part));
}

}  // namespace

std::optional<std::uint64_t> Quotient64(const BigUnsigned& numerator, const BigUnsigned& denominator) {
  const std::uint64_t a = numerator.BitLength();
  const std::uint64_t b = denominator.BitLength();
  if (a < b) return 0;
  // numerator >= 2^(a-1) and denominator < 2^b: at a - b >= 64 the quotient
  // exceeds 2^63; below that it is under 2^(a-b+1) <= 2^64.
  if (a - b >= 64) return std::nullopt;
  // Restoring division, one quotient bit at a time, the shifted denominator
  // read in place rather than built.
  std::vector<std::uint64_t> rest = numerator.Limbs();
  const std::vector<std::uint64_t>& den = denominator.Limbs();
  std::uint64_t quotient = 0;
  for (std::uint64_t shift = a - b + 1; shift-- > 0;) {
    // rest >= den × 2^shift ?
    bool fits = true;
    for (std::size_t i = rest.size(); i-- > 0;) {
      const std::uint64_t d = ShiftedLimb(den, shift, i);
      if (rest[i] != d) {
        fits = rest[i] > d;
        break;
      }
    }
    // den × 2^shift has no limb above rest's: its bit length is at most a.
    if (!fits) continue;
    quotient |= std::uint64_t{1} << shift;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const std::uint64_t d = ShiftedLimb(den, shift, i);
      const std::uint64_t limb = rest[i];
      rest[i] = limb - d - borrow;
      borrow = (limb < d || (limb == d && borrow != 0)) ? 1 : 0;
    }
  }
  return quotient;
}

}  // namespace jorvane::ledger::detail
