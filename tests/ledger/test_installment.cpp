// The 等额本息 installment in whole cents, rounded half up from the exact
// value, on both of its paths: the 128-bit bounds and the big-integer
// quotient, at 0 %, one period, the tiniest rate, the longest term, the
// largest balances and values exactly on a half cent.
//
// The expected cents come from Python's fractions, the installment as one
// quotient of integers (N = 12,000,000 + t, D = 12,000,000):
//   M = (2·B·t·N^m + D·(N^m − D^m)) // (2·D·(N^m − D^m)),  (2B + m) // 2m at t = 0.
// The half cents: B·t·N^m / (D·(N^m − D^m)) reduced to a/b with a odd and b
// even puts B = b/2 on a half cent exactly (m = 3, 4 at 4.90 %, m = 8 at 10 %).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "ledger/BigUnsigned.h"
#include "ledger/Installment.h"
#include "numeric/MathErrors.h"
#include "numeric/UInt128.h"

using namespace jorvane::ledger;
using jorvane::ledger::detail::BigUnsigned;
using jorvane::ledger::detail::Quotient64;
using jorvane::numeric::EInvalidOp;
using jorvane::numeric::EOverflow;
using jorvane::numeric::UInt128;

namespace {

constexpr Cents kMaxCents = INT64_MAX;

struct InstallmentCase {
  Cents balance;
  std::int64_t rate;  // 1/10000 %
  std::int32_t periods;
  std::optional<Cents> installment;  // nothing: EOverflow
};

const InstallmentCase kInstallmentCases[] = {
    {100000000, 49000, 360, 530727},  // 1,000,000.00 over 30 years at 4.90 %
    {100000000, 0, 3, 33333333},
    {100000001, 0, 2, 50000001},  // 0 % on a half cent
    {kMaxCents, 0, 1, kMaxCents},
    {83549100, 36500, 1, 83803229},
    {71234567, 33250, 37, 2028298},
    {100000000, 1, 1, 100000008},
    {100000000, 1, 360, 277782},
    {100000000, 1, 120000, 838},
    {100000000, 49000, 120000, 408333},
    {1, 49000, 360, 0},
    {0, 49000, 360, 0},
    {kMaxCents, 1, 120000, 77246384522071},
    {kMaxCents, 49000, 360, 48950899942040722},
    {kMaxCents, 360000, 120000, 276701161105643274},
    {9223371268240503454, 1, 1, kMaxCents},  // the largest balance that fits at m = 1
    {9223371268240503455, 1, 1, std::nullopt},
    {kMaxCents, 1, 1, std::nullopt},
    {kMaxCents, 49000, 1, std::nullopt},
    // Exactly on a half cent: rounded up.
    {6000000, 1, 1, 6000001},
    {144000006000000, 1, 2, 72000012000001},
    {2602598406000, 49000, 3, 874627276825},
    {41726708193894000, 49000, 4, 10538384058458401},
    {177093615814329660, 100000, 8, 22974864931786081},
};

}  // namespace

TEST(Installment, CentsOfTheExactValueRoundedHalfUp) {
  for (const InstallmentCase& c : kInstallmentCases) {
    SCOPED_TRACE(::testing::Message() << c.balance << " at " << c.rate << " over " << c.periods);
    const Rate rate{c.rate};
    if (c.installment) {
      EXPECT_EQ(Installment(c.balance, rate, c.periods), *c.installment);
      EXPECT_EQ(detail::ExactInstallment(c.balance, rate, c.periods), *c.installment);
    } else {
      EXPECT_THROW(Installment(c.balance, rate, c.periods), EOverflow);
      EXPECT_THROW(detail::ExactInstallment(c.balance, rate, c.periods), EOverflow);
    }
  }
}

TEST(Installment, FastPathLeavesHalfCentsToTheExactOne) {
  // On a half cent the bounds straddle it; next to one they decide.
  for (const InstallmentCase& c : {kInstallmentCases[19], kInstallmentCases[20], kInstallmentCases[21],
                                   kInstallmentCases[22], kInstallmentCases[23]}) {
    EXPECT_EQ(detail::FastInstallment(c.balance, Rate{c.rate}, c.periods), std::nullopt) << c.balance;
    EXPECT_EQ(detail::FastInstallment(c.balance - 2, Rate{c.rate}, c.periods),
              detail::ExactInstallment(c.balance - 2, Rate{c.rate}, c.periods))
        << c.balance;
  }
}

TEST(Installment, RefusesNegativesAndNoPeriods) {
  const struct {
    Cents balance;
    std::int64_t rate;
    std::int32_t periods;
  } refused[] = {{-1, 49000, 360}, {100, -1, 360}, {100, 49000, 0}, {100, 0, -5}};
  for (const auto& r : refused) {
    EXPECT_THROW(Installment(r.balance, Rate{r.rate}, r.periods), EInvalidOp);
    EXPECT_THROW(detail::ExactInstallment(r.balance, Rate{r.rate}, r.periods), EInvalidOp);
    EXPECT_THROW(detail::FastInstallment(r.balance, Rate{r.rate}, r.periods), EInvalidOp);
  }
  EXPECT_THROW(FewestPeriodsUnder(100, Rate{49000}, 100, 0), EInvalidOp);
}

// Seeded random loans: the fast path, when it answers, is the exact value,
// and it answers nearly always; the exact value does not rise with m.
TEST(Installment, FastPathAgreesWithTheExactQuotient) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<int> bits(0, 62);
  std::uniform_int_distribution<int> kind(0, 3);
  int answered = 0;
  constexpr int kLoans = 3000;
  for (int i = 0; i < kLoans; ++i) {
    const Cents balance = static_cast<Cents>(random() >> (1 + bits(random)));
    const std::int64_t rates[] = {static_cast<std::int64_t>(random() % 100) + 1,
                                  static_cast<std::int64_t>(random() % 200000) + 1,
                                  static_cast<std::int64_t>(random() % 50) * 500 + 20000,
                                  static_cast<std::int64_t>(random() >> (1 + bits(random)))};
    const Rate rate{rates[kind(random)]};
    const auto periods = static_cast<std::int32_t>(random() % (i % 100 == 0 ? 20000 : 720)) + 1;
    SCOPED_TRACE(::testing::Message() << balance << " at " << rate.tenThousandths << " over " << periods);
    std::optional<Cents> exact;
    try {
      exact = detail::ExactInstallment(balance, rate, periods);
    } catch (const EOverflow&) {
      EXPECT_THROW(Installment(balance, rate, periods), EOverflow);
      continue;
    }
    const auto fast = detail::FastInstallment(balance, rate, periods);
    if (fast) {
      ++answered;
      EXPECT_EQ(*fast, *exact);
    }
    EXPECT_EQ(Installment(balance, rate, periods), *exact);
    EXPECT_LE(detail::ExactInstallment(balance, rate, periods + 1), *exact);
  }
  EXPECT_GE(answered, kLoans * 9 / 10);
}

TEST(FewestPeriodsUnder, TermOfTheCeiling) {
  const struct {
    Cents balance;
    std::int64_t rate;
    Cents ceiling;
    std::int32_t maxPeriods;
    std::int32_t periods;
  } cases[] = {
      {100000000, 49000, 654444, 360, 240},  // the installment of 240 months
      {100000000, 49000, 654443, 360, 241},
      {100000000, 49000, 700000, 360, 215},
      {100000000, 49000, 530727, 360, 360},
      {100000000, 49000, 530726, 360, 360},  // none is low enough
      {100000000, 49000, 0, 360, 360},
      {100000000, 49000, 1000000000000, 360, 1},
      {100000000, 0, 277778, 360, 360},
      {100000000, 0, 333334, 360, 300},
      {0, 49000, 0, 360, 1},
      {kMaxCents, 1, kMaxCents, 5, 2},  // one period would not fit in cents
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FewestPeriodsUnder(c.balance, Rate{c.rate}, c.ceiling, c.maxPeriods), c.periods)
        << c.balance << " at " << c.rate << " under " << c.ceiling;
  }
}

// The exact path's integers, at the carries and borrows that cross limbs
// (the expected limbs from Python's int).
TEST(BigUnsigned, CarriesAndBorrowsAcrossLimbs) {
  using Limbs = std::vector<std::uint64_t>;
  constexpr std::uint64_t kOnes = ~std::uint64_t{0};
  BigUnsigned justBelow = BigUnsigned::FromHalves(0, 1);
  justBelow <<= 128;
  justBelow -= BigUnsigned(1);
  EXPECT_EQ(justBelow.Limbs(), (Limbs{kOnes, kOnes}));
  EXPECT_EQ(justBelow.BitLength(), 128u);
  EXPECT_EQ((BigUnsigned(kOnes) * BigUnsigned(kOnes)).Limbs(), (Limbs{1, kOnes - 1}));
  BigUnsigned sum = justBelow;
  sum += BigUnsigned(1);
  EXPECT_EQ(sum.Limbs(), (Limbs{0, 0, 1}));
  BigUnsigned shifted(3);
  shifted <<= 127;
  EXPECT_EQ(shifted.Limbs(), (Limbs{0, std::uint64_t{1} << 63, 1}));
  EXPECT_EQ(BigUnsigned::Power(12049000, 7).Limbs(),
            (Limbs{0xf6ad957004a00000, 0x7aaae23ccd3763ab, 0x1939fea9fd}));
  EXPECT_EQ(BigUnsigned::Power(12049000, 0).Limbs(), (Limbs{1}));
}

TEST(BigUnsigned, QuotientBelowTwoToThe64) {
  const auto power = [](unsigned bits) {
    BigUnsigned value(1);
    value <<= bits;
    return value;
  };
  BigUnsigned numerator = power(190);
  numerator += BigUnsigned(12345);
  BigUnsigned denominator = power(127);
  denominator += BigUnsigned(99);
  EXPECT_EQ(Quotient64(numerator, denominator), std::uint64_t{0x7fffffffffffffff});
  numerator = power(191);
  numerator -= BigUnsigned(1);
  denominator = power(128);
  denominator -= BigUnsigned(1);
  EXPECT_EQ(Quotient64(numerator, denominator), std::uint64_t{1} << 63);
  EXPECT_EQ(Quotient64(power(192), denominator), std::nullopt);  // about 2^64
  numerator = BigUnsigned(5);
  numerator <<= 128;
  denominator = power(127);
  denominator += BigUnsigned(5);
  EXPECT_EQ(Quotient64(numerator, denominator), std::uint64_t{9});  // a borrow through an equal limb
  // The estimate from the top limbs two above the quotient.
  const std::uint64_t wide[] = {0x8000000000000001, 2, 0x7fffffffffffffff};
  const std::uint64_t narrow[] = {0xffffffffffffffff, 0x8000000000000000};
  EXPECT_EQ(Quotient64(wide, narrow), std::uint64_t{18446744073709551612u});
  EXPECT_EQ(Quotient64(BigUnsigned(6), BigUnsigned(7)), std::uint64_t{0});
  EXPECT_EQ(Quotient64(BigUnsigned(0), BigUnsigned(7)), std::uint64_t{0});
  EXPECT_EQ(Quotient64(BigUnsigned(14), BigUnsigned(7)), std::uint64_t{2});
}

namespace {

std::uint64_t Residue(const BigUnsigned& value, std::uint64_t prime) {
  std::uint64_t rest = 0;
  const auto& limbs = value.Limbs();
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    rest = static_cast<std::uint64_t>(((static_cast<UInt128>(rest) << 64) | *limb) % prime);
  }
  return rest;
}

std::uint64_t PowerResidue(std::uint64_t base, std::uint32_t exponent, std::uint64_t prime) {
  UInt128 result = 1;
  UInt128 square = base % prime;
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1u) result = result * square % prime;
    square = square * square % prime;
  }
  return static_cast<std::uint64_t>(result);
}

}  // namespace

// Products of thousands of limbs (split in halves below 40): their residues
// modulo two primes against the residues' products. The installment's
// quotient reads only the top bits of these, so a fault in the middle limbs
// would pass it unseen.
TEST(BigUnsigned, LongProductsKeepEveryLimb) {
  constexpr std::uint64_t kPrimes[] = {(std::uint64_t{1} << 61) - 1, 18446744073709551557ull};
  const struct {
    std::uint64_t base;
    std::uint32_t exponent;
  } powers[] = {{12049000, 120000}, {46875, 120000}, {12000001, 7777}, {kPrimes[1] - 2, 2049}};
  for (const auto& power : powers) {
    const BigUnsigned value = BigUnsigned::Power(power.base, power.exponent);
    for (const std::uint64_t prime : kPrimes) {
      EXPECT_EQ(Residue(value, prime), PowerResidue(power.base, power.exponent, prime)) << power.base;
    }
  }
  // Unequal lengths, the shorter padded: 60 by 3,308 limbs; and 300 limbs of ones.
  BigUnsigned ones(1);
  ones <<= 64 * 300;
  ones -= BigUnsigned(1);
  const BigUnsigned pairs[][2] = {{BigUnsigned::Power(3, 2400), BigUnsigned::Power(12036500, 9000)},
                                  {ones, ones}};
  for (const auto& pair : pairs) {
    const BigUnsigned product = pair[0] * pair[1];
    for (const std::uint64_t prime : kPrimes) {
      const UInt128 expected =
          static_cast<UInt128>(Residue(pair[0], prime)) * Residue(pair[1], prime) % prime;
      EXPECT_EQ(Residue(product, prime), static_cast<std::uint64_t>(expected));
    }
  }
}

// The fast path's bounds hold (1 + q)^-m between them, checked exactly:
// low·N^m <= D^m·2^128 <= high·N^m, over rates from the tiniest to 100 %
// and terms to the longest ledger; and two rates whose D/N the upper bound
// starts from with next to nothing to spare (N = 2^24, D/N exact in 128
// bits; and t = 2193721, D·2^128/N just above a whole count), where only
// the rounding up of every product keeps it above.
TEST(Installment, DiscountBoundsHoldTheExactPower) {
  const std::int64_t rates[] = {1, 7, 31000, 49000, 1000000, 4777216, 2193721};
  const std::int32_t terms[] = {1, 2, 3, 13, 360, 4097, 120000};
  for (const std::int64_t t : rates) {
    for (const std::int32_t m : terms) {
      const auto [low, high] = detail::DiscountBounds(Rate{t}, m);
      const BigUnsigned nPower =
          BigUnsigned::Power(12000000 + static_cast<std::uint64_t>(t), static_cast<std::uint32_t>(m));
      BigUnsigned scaled = BigUnsigned::Power(12000000, static_cast<std::uint32_t>(m));
      scaled <<= 128;
      const auto fraction = [](UInt128 value) {
        return BigUnsigned::FromHalves(static_cast<std::uint64_t>(value >> 64),
                                       static_cast<std::uint64_t>(value));
      };
      EXPECT_LE(fraction(low) * nPower, scaled) << t << " over " << m;
      EXPECT_GE(fraction(high) * nPower, scaled) << t << " over " << m;
      EXPECT_LE(high - low, static_cast<UInt128>(3) * static_cast<std::uint32_t>(m)) << t << " over " << m;
    }
  }
}
