#include "ledger/RatePath.h"

#include <algorithm>

namespace jorvane::ledger {

std::size_t RatePath::StartsThrough(Date day) const {
  const auto end = std::upper_bound(starts_.begin(), starts_.end(), day,
                                    [](Date d, const Start& s) { return d < s.date; });
  return static_cast<std::size_t>(end - starts_.begin());
}

Rate RatePath::At(Date day) const {
  const std::size_t n = StartsThrough(day);
  return n == 0 ? first_ : starts_[n - 1].rate;
}

void RatePath::Segments(Date from, Date to, std::vector<RateSegment>& out) const {
  out.clear();
  std::size_t next = StartsThrough(from);
  Date lo = from;
  Rate rate = next == 0 ? first_ : starts_[next - 1].rate;
  auto push = [&](Date hi) {
    const std::int32_t days = Date::DaysBetween(lo, hi);
    if (!out.empty() && out.back().rate == rate) {
      out.back().days += days;
    } else {
      out.push_back({rate, days});
    }
  };
  while (next < starts_.size() && starts_[next].date < to) {
    const Date cut = starts_[next].date;
    // Every change starting on the cut, the last one standing.
    while (next < starts_.size() && starts_[next].date == cut) ++next;
    push(cut);
    lo = cut;
    rate = starts_[next - 1].rate;
  }
  push(to);
}

}  // namespace jorvane::ledger
