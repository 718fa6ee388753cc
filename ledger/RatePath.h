#pragma once
// The rate in force on every day of a part: its first rate and the dates
// from which each change starts, in order (on one date the last one stands).
//
//   RatePath path(Rate{42000});
//   path.StartFrom(2025-01-01, Rate{33000});
//   path.At(2024-12-31)                   -> 4.20
//   path.Segments(2024-12-15, 2025-01-15) -> {4.20 × 17 days, 3.30 × 14 days}
//
// Segments merge neighbours of one rate: a change to the rate in force
// splits nothing.

#include <cstdint>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Money.h"

namespace jorvane::ledger {

struct RateSegment {
  Rate rate;
  std::int32_t days;
};

class RatePath {
 public:
  explicit RatePath(Rate first) : first_(first) {}

  // Dates must not go back: each change starts on or after the one before.
  void StartFrom(Date date, Rate rate) { starts_.push_back({date, rate}); }

  Rate At(Date day) const;
  // [from, to) in days at each rate, in date order; appends to `out` (cleared first).
  void Segments(Date from, Date to, std::vector<RateSegment>& out) const;

 private:
  struct Start {
    Date date;
    Rate rate;
  };
  // The number of starts on or before the day.
  std::size_t StartsThrough(Date day) const;

  Rate first_;
  std::vector<Start> starts_;
};

}  // namespace jorvane::ledger
