#pragma once
// A small unsigned big integer for the installment's exact quotient: a
// vector of 64-bit limbs, least significant first, no leading zero limbs
// (zero is the empty vector). Only what that quotient needs.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace jorvane::ledger::detail {

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);
  // The 128-bit value hi·2^64 + lo.
  static BigUnsigned FromHalves(std::uint64_t hi, std::uint64_t lo);
  // base^exponent, by squaring.
  static BigUnsigned Power(std::uint64_t base, std::uint32_t exponent);

  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
  BigUnsigned& operator*=(std::uint64_t factor);
  BigUnsigned& operator+=(const BigUnsigned& other);
  // Requires *this >= other.
  BigUnsigned& operator-=(const BigUnsigned& other);
  BigUnsigned& operator<<=(unsigned bits);

  std::uint64_t BitLength() const;
  const std::vector<std::uint64_t>& Limbs() const { return limbs_; }

  friend bool operator==(const BigUnsigned&, const BigUnsigned&) = default;
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);

 private:
  void Trim();
  std::vector<std::uint64_t> limbs_;
};

// floor(numerator / denominator) when it is below 2^64; nothing when it may
// not be (it is then at least 2^63). The denominator is not zero.
std::optional<std::uint64_t> Quotient64(const BigUnsigned& numerator, const BigUnsigned& denominator);
// The same of two numbers given by their limbs, least significant first;
// the fast path's few limbs stay on the stack.
std::optional<std::uint64_t> Quotient64(std::span<const std::uint64_t> numerator,
                                        std::span<const std::uint64_t> denominator);

}  // namespace jorvane::ledger::detail
