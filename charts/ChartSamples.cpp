#include "charts/ChartSamples.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace jorvane::charts {

using numeric::AmountCents;

std::vector<std::int32_t> SampleMonths(std::int32_t last, const std::vector<std::int32_t>& always,
                                       std::size_t max) {
  std::vector<std::int32_t> months;
  if (last <= 0 || max == 0) return months;
  if (static_cast<std::size_t>(last) <= max) {
    months.resize(static_cast<std::size_t>(last));
    for (std::int32_t m = 1; m <= last; ++m) months[static_cast<std::size_t>(m - 1)] = m;
    return months;
  }
  months.reserve(max);
  months.push_back(1);
  if (max > 1) months.push_back(last);
  std::vector<std::int32_t> fixed;
  for (const std::int32_t m : always)
    if (m > 1 && m < last) fixed.push_back(m);
  std::sort(fixed.begin(), fixed.end());
  fixed.erase(std::unique(fixed.begin(), fixed.end()), fixed.end());
  const std::size_t room = max - months.size();
  if (fixed.size() > room) {
    // More events than room: every one in so many, evenly.
    std::vector<std::int32_t> thinned;
    for (std::size_t i = 0; i < room; ++i) thinned.push_back(fixed[i * fixed.size() / room]);
    fixed = std::move(thinned);
  }
  months.insert(months.end(), fixed.begin(), fixed.end());
  std::sort(months.begin(), months.end());
  // The rest evenly over 1..last; a month already there takes no second place,
  // so the count stays within max.
  const std::size_t spread = max - months.size();
  std::vector<std::int32_t> even;
  even.reserve(spread);
  for (std::size_t i = 1; i <= spread; ++i) {
    const std::int64_t m =
        1 + (std::int64_t{last} - 1) * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(spread + 1);
    even.push_back(static_cast<std::int32_t>(m));
  }
  std::vector<std::int32_t> merged;
  merged.reserve(months.size() + even.size());
  std::merge(months.begin(), months.end(), even.begin(), even.end(), std::back_inserter(merged));
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  return merged;
}

std::vector<ChartRow> SampleRows(const ChartLoan& loan, const std::vector<std::int32_t>& months) {
  std::vector<ChartRow> rows(months.size());
  for (std::size_t i = 0; i < months.size();) {
    // A run of consecutive months is one forward pass.
    std::size_t j = i + 1;
    while (j < months.size() && months[j] == months[j - 1] + 1) ++j;
    loan.fill(months[i], std::span(rows).subspan(i, j - i));
    i = j;
  }
  return rows;
}

std::optional<std::int32_t> CrossoverMonth(const ChartLoan& loan) {
  const auto more = [&](std::int32_t month) {
    const ChartRow r = loan.Row(month);
    return r.principal > r.interest;
  };
  std::int64_t first = 1;  // past the last run of 2147483647 months too
  for (const std::int32_t end : loan.runEnds) {
    if (end < first) continue;
    // Within a run the principal part only grows and the interest part only
    // falls: when its last month does not cross, none of it does.
    if (more(end)) {
      std::int32_t lo = static_cast<std::int32_t>(first), hi = end;  // the answer is in lo..hi
      while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (more(mid))
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo;
    }
    first = std::int64_t{end} + 1;
  }
  return std::nullopt;
}

double Yuan(const AmountCents& cents) {
  double v = static_cast<double>(cents.significand) * std::pow(10.0, cents.scale) / 100.0;
  return cents.negative ? -v : v;
}

QString AmountString(const AmountCents& cents, char16_t sep) {
  return QString::fromStdU16String(numeric::AmountText(cents, sep));
}

double ChartData::InterestShare() const {
  const double p = Yuan(principal), i = Yuan(interest);
  return p + i > 0 ? i / (p + i) : 0;
}

namespace {

QString Percent(double share, char16_t sep) {
  return QString::number(100 * share, 'f', 1).replace(u'.', QChar(sep)) + u'%';
}

}  // namespace

QString ChartData::Description(char16_t sep) const {
  const double share = InterestShare();
  QString text =
      QStringLiteral(
          "三张图：剩余本金、每期还款构成、本息比例。利息总额 %1 元，占还款总额的 %2，本金 %3 元，占 %4。")
          .arg(AmountString(interest, sep), Percent(share, sep), AmountString(principal, sep),
               Percent(1 - share, sep));
  text += crossover ? QStringLiteral("从第 %1 期起本金多于利息。").arg(*crossover)
                    : QStringLiteral("没有哪一期的本金多于利息。");
  if (!quarters.empty()) {
    QStringList parts;
    for (const Quarter& q : quarters)
      parts << QStringLiteral("第 %1 期后 %2 元").arg(q.month).arg(AmountString(q.remaining, sep));
    text += QStringLiteral("剩余本金：") + parts.join(QStringLiteral("，")) + QStringLiteral("。");
  }
  if (!events.empty()) {
    QStringList names;
    for (const ChartEvent& e : events) names << e.text;
    text += names.join(QStringLiteral("；")) + QStringLiteral("。");
  }
  if (savedInterest) text += QStringLiteral("调整后节省利息 %1 元。").arg(AmountString(*savedInterest, sep));
  return text;
}

ChartData SampleChart(const ChartInput& input) {
  ChartData data;
  const ChartLoan& loan = input.loan;
  data.lastMonth = loan.lastMonth;
  data.principal = loan.principal;
  data.interest = loan.interest;
  data.savedInterest = input.savedInterest;
  data.events = input.events;
  data.yearOfMonthZero = input.yearOfMonthZero;
  std::vector<std::int32_t> always;
  for (const ChartEvent& e : input.events) always.push_back(e.month);
  data.samples = SampleRows(loan, SampleMonths(loan.lastMonth, always));
  if (input.before && input.before->lastMonth > 0) {
    data.hasBefore = true;
    data.beforeLastMonth = input.before->lastMonth;
    data.beforeSamples = SampleRows(*input.before, SampleMonths(input.before->lastMonth, always));
  }
  data.crossover = CrossoverMonth(loan);
  for (const int q : {1, 2, 3}) {
    const auto month = static_cast<std::int32_t>((std::int64_t{loan.lastMonth} * q + 3) / 4);
    if (month >= 1 && (data.quarters.empty() || data.quarters.back().month != month))
      data.quarters.push_back({month, loan.Row(month).remaining});
  }
  return data;
}

}  // namespace jorvane::charts
