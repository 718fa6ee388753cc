#include "ledger/BigUnsigned.h"

#include <algorithm>
#include <compare>
#include <span>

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

std::optional<std::uint64_t> Quotient64(std::span<const std::uint64_t> numerator,
                                        std::span<const std::uint64_t> denominator) {
  while (!numerator.empty() && numerator.back() == 0) numerator = numerator.first(numerator.size() - 1);
  while (!denominator.empty() && denominator.back() == 0)
    denominator = denominator.first(denominator.size() - 1);
  const std::size_t nn = numerator.size();
  const std::size_t nd = denominator.size();
  const auto bitLength = [](std::span<const Limb> value) {
    return value.empty()
               ? 0
               : 64 * (value.size() - 1) + (64 - static_cast<std::size_t>(__builtin_clzll(value.back())));
  };
  const std::size_t a = bitLength(numerator);
  const std::size_t b = bitLength(denominator);
  if (a < b) return 0;
  // numerator >= 2^(a-1) and denominator < 2^b: at a - b >= 64 the quotient
  // exceeds 2^63; below that it is under 2^64, so that numerator < 2^64 ×
  // denominator has at most nd + 1 limbs.
  if (a - b >= 64) return std::nullopt;

  // One quotient digit of Knuth's long division: both shifted until the
  // denominator's top bit is set, the estimate from the top two limbs by
  // the top one is at most 2 above the quotient and never below it.
  Limb small[3 * 8 + 2];
  std::vector<Limb> large;
  Limb* u = small;
  if (nd > 8) {
    large.resize(3 * nd + 2);
    u = large.data();
  }
  Limb* v = u + nd + 1;
  Limb* product = v + nd;
  const unsigned shift = static_cast<unsigned>(__builtin_clzll(denominator.back()));
  const auto shifted = [shift](std::span<const Limb> value, std::size_t i) {
    const Limb limb = i < value.size() ? value[i] : 0;
    if (shift == 0) return limb;
    const Limb below = (i >= 1 && i - 1 < value.size()) ? value[i - 1] : 0;
    return (limb << shift) | (below >> (64 - shift));
  };
  for (std::size_t i = 0; i <= nd; ++i) u[i] = shifted(numerator.first(std::min(nn, nd + 1)), i);
  for (std::size_t i = 0; i < nd; ++i) v[i] = shifted(denominator, i);
  const Limb top = v[nd - 1];
  const UInt128 estimate = ((static_cast<UInt128>(u[nd]) << 64) | u[nd - 1]) / top;
  Limb quotient = estimate > ~Limb{0} ? ~Limb{0} : static_cast<Limb>(estimate);
  // product = quotient × v, then down by v while it is above u.
  Limb carry = 0;
  for (std::size_t i = 0; i < nd; ++i) {
    const UInt128 p = static_cast<UInt128>(quotient) * v[i] + carry;
    product[i] = static_cast<Limb>(p);
    carry = static_cast<Limb>(p >> 64);
  }
  product[nd] = carry;
  const auto above = [&] {
    for (std::size_t i = nd + 1; i-- > 0;) {
      if (product[i] != u[i]) return product[i] > u[i];
    }
    return false;
  };
  while (above()) {
    SubtractFrom(product, nd + 1, v, nd);
    --quotient;
  }
  return quotient;
}

std::optional<std::uint64_t> Quotient64(const BigUnsigned& numerator, const BigUnsigned& denominator) {
  return Quotient64(std::span<const Limb>(numerator.Limbs()), std::span<const Limb>(denominator.Limbs()));
}

}  // namespace jorvane::ledger::detail
