// What the charts read of each kind of loan: every sample is the core's own
// row at its month (schedules of both methods, a prepayment's before and
// after, a plan with two events, a combined loan), the crossover month is
// the one a scan of every row finds, and the months sampled stay within the
// bound whatever the term.
#include <QTest>

#include <QLocale>

#include <memory>
#include <vector>

#include "charts/ChartLoan.h"
#include "charts/ChartSamples.h"
#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "tests/support/QtTestMain.h"

using jorvane::charts::ChartData;
using jorvane::charts::ChartInput;
using jorvane::charts::ChartLoan;
using jorvane::charts::ChartRow;
using jorvane::charts::CrossoverMonth;
using jorvane::charts::SampleChart;
using jorvane::charts::SampleMonths;
using jorvane::numeric::AmountCents;
using jorvane::numeric::CentsShown;
using jorvane::numeric::CombinedLoan;
using jorvane::numeric::CombinedRow;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::PrepayChoice;
using jorvane::numeric::Prepayment;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;

Q_DECLARE_METATYPE(RepaymentMethod)

namespace {

constexpr auto EI = RepaymentMethod::EqualInstallment;
constexpr auto EP = RepaymentMethod::EqualPrincipal;

std::shared_ptr<const Schedule> Ran(RepaymentMethod method, int months, double loan, double rate) {
  auto s = std::make_shared<Schedule>(Schedule::Prepare(method, months, loan, rate));
  if (s->Run() != Schedule::Outcome::Complete) return nullptr;
  return s;
}

// A text of ours with the regional separator (the unit runs under a comma
// locale too).
QString S(QString text) { return text.replace(u'.', QLocale::system().decimalPoint()); }

ChartRow Shown(const ScheduleRow& r) {
  return {r.month, CentsShown(r.payment), CentsShown(r.interest), CentsShown(r.principal),
          CentsShown(r.remaining)};
}

QString Text(const ChartRow& r) {
  const auto a = [](const AmountCents& c) { return jorvane::charts::AmountString(c, u'.'); };
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(r.month)
      .arg(a(r.payment), a(r.interest), a(r.principal), a(r.remaining));
}

// The samples are ascending, within the bound, start and end with the
// loan's months and hold `always`.
bool WellSpread(const std::vector<ChartRow>& rows, std::int32_t last,
                const std::vector<std::int32_t>& always) {
  if (rows.empty() || rows.size() > jorvane::charts::kMaxSamples) return false;
  if (rows.front().month != 1 || rows.back().month != last) return false;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].month <= rows[i - 1].month) return false;
  for (const std::int32_t m : always) {
    if (!std::any_of(rows.begin(), rows.end(), [m](const ChartRow& r) { return r.month == m; })) return false;
  }
  return true;
}

// The first month of every row whose principal shows more than its interest.
std::optional<std::int32_t> Scan(const std::function<ChartRow(std::int32_t)>& row, std::int32_t last) {
  for (std::int32_t m = 1; m <= last; ++m) {
    const ChartRow r = row(m);
    if (r.principal > r.interest) return m;
  }
  return std::nullopt;
}

}  // namespace

class TestChartSamples : public QObject {
  Q_OBJECT

 private slots:
  // Which months are sampled: all of a short loan, else at most the bound,
  // with the ends and the events, evenly spread between.
  void sampleMonths() {
    const auto all = SampleMonths(12, {});
    QCOMPARE(all.size(), std::size_t{12});
    QCOMPARE(all.front(), 1);
    QCOMPARE(all.back(), 12);
    QCOMPARE(SampleMonths(2000, {}).size(), std::size_t{2000});
    QCOMPARE(SampleMonths(2147483647, {36}, 5),
             (std::vector<std::int32_t>{1, 36, 715827883, 1431655765, 2147483647}));
    const auto longest = SampleMonths(2147483647, {36, 60, 2147483646, 5000, 0, 2147483647});
    QCOMPARE(longest.size(), std::size_t{2000});
    QVERIFY(std::is_sorted(longest.begin(), longest.end()));
    QVERIFY(std::adjacent_find(longest.begin(), longest.end()) == longest.end());
    for (const std::int32_t m : {1, 36, 60, 5000, 2147483646, 2147483647})
      QVERIFY(std::binary_search(longest.begin(), longest.end(), m));
    // Evenly: no gap between samples is more than twice the even one.
    for (std::size_t i = 1; i < longest.size(); ++i)
      QVERIFY(std::int64_t{longest[i]} - longest[i - 1] <= 2 * (2147483647LL / 1999) + 1);
    // More events than room: thinned, still within the bound.
    std::vector<std::int32_t> many;
    for (std::int32_t m = 2; m < 6000; m += 2) many.push_back(m);
    const auto thinned = SampleMonths(100000, many);
    QVERIFY(thinned.size() <= 2000);
    QCOMPARE(thinned.front(), 1);
    QCOMPARE(thinned.back(), 100000);
    QVERIFY(SampleMonths(0, {}).empty());
  }

  // A schedule's samples are its rows, for both methods, every month of a
  // short one and spread over a long one; the crossover is a scan's.
  void scheduleSamples_data() {
    QTest::addColumn<RepaymentMethod>("method");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("loan");
    QTest::addColumn<double>("rate");
    QTest::newRow("等额本息, 360") << EI << 360 << 50.0 << 3.25;
    QTest::newRow("等额本金, 360") << EP << 360 << 50.0 << 3.25;
    QTest::newRow("等额本息, 360, high rate") << EI << 360 << 100.0 << 9.8;
    QTest::newRow("等额本金, 360, high rate") << EP << 360 << 100.0 << 14.0;
    QTest::newRow("等额本息, 12") << EI << 12 << 10.0 << 4.9;
    QTest::newRow("等额本息, 250000") << EI << 250000 << 100.0 << 3.25;
    QTest::newRow("等额本金, 250000") << EP << 250000 << 100.0 << 3.25;
    QTest::newRow("等额本金, rate 0") << EP << 24 << 10.0 << 0.0;
  }
  void scheduleSamples() {
    QFETCH(RepaymentMethod, method);
    QFETCH(int, months);
    QFETCH(double, loan);
    QFETCH(double, rate);
    const auto s = Ran(method, months, loan, rate);
    QVERIFY(s);
    const ChartInput input = jorvane::charts::ScheduleChart(s);
    QVERIFY(input.Charted());
    QVERIFY(!input.before && input.events.empty() && !input.savedInterest);
    const ChartData data = SampleChart(input);
    QVERIFY(WellSpread(data.samples, months, {}));
    QCOMPARE(data.samples.size(), std::min<std::size_t>(static_cast<std::size_t>(months), 2000));
    for (const ChartRow& r : data.samples) QCOMPARE(Text(r), Text(Shown(s->Row(r.month - 1))));
    QCOMPARE(data.principal, CentsShown(loan * 10000));
    QCOMPARE(data.interest, CentsShown(s->Interest()));
    if (months <= 360) {
      QCOMPARE(data.crossover, Scan([&](std::int32_t m) { return Shown(s->Row(m - 1)); }, months));
    }
    QCOMPARE(data.quarters.size(), std::size_t{3});
    for (int q = 0; q < 3; ++q) {
      const std::int32_t m = static_cast<std::int32_t>((std::int64_t{months} * (q + 1) + 3) / 4);
      QCOMPARE(data.quarters[q].month, m);
      QCOMPARE(data.quarters[q].remaining, CentsShown(s->Row(m - 1).remaining));
    }
  }

  // The worked loan of the core's examples, said in words.
  void description() {
    const ChartData data = SampleChart(jorvane::charts::ScheduleChart(Ran(EI, 12, 10, 4.9)));
    QCOMPARE(data.crossover, std::optional<std::int32_t>(1));
    QCOMPARE(data.Description(u'.'),
             QString("三张图：剩余本金、每期还款构成、本息比例。利息总额 2673.99 元，占还款总额的 2.6%，"
                     "本金 100000.00 元，占 97.4%。从第 1 期起本金多于利息。剩余本金：第 3 期后 75456.55 元，"
                     "第 6 期后 50611.22 元，第 9 期后 25460.29 元。"));
    QVERIFY(data.Description(u',').contains("占还款总额的 2,6%"));
    QVERIFY(data.Description(u',').contains("75456,55"));
    // A 30-year loan at a usual rate crosses later.
    const auto s = Ran(EI, 360, 50, 4.9);
    const ChartData thirty = SampleChart(jorvane::charts::ScheduleChart(s));
    QVERIFY(thirty.crossover && *thirty.crossover > 100);
    QVERIFY(thirty.Description(u'.').contains(QString("从第 %1 期起本金多于利息").arg(*thirty.crossover)));
  }

  // A prepayment: months up to k are the panel's, then the new ones; before
  // is the panel's schedule; the interest saved is the dialog's.
  void prepaymentSamples() {
    for (const RepaymentMethod method : {EI, EP}) {
      for (const PrepayChoice choice : {PrepayChoice::ShortenTerm, PrepayChoice::LowerPayment}) {
        const auto s = Ran(method, 360, 50, 3.25);
        const Prepayment plan = Prepayment::Plan(*s, 60, 10, choice);
        auto months = std::make_shared<Schedule>(plan.NewSchedule());
        QCOMPARE(months->Run(), Schedule::Outcome::Complete);
        const ChartInput input =
            jorvane::charts::PrepaymentChart(s, 60, months, "第 60 期后提前还款 10 万元");
        const ChartData data = SampleChart(input);
        const std::int32_t last = 60 + months->Months();
        QVERIFY(WellSpread(data.samples, last, {60}));
        QVERIFY(data.hasBefore);
        QVERIFY(WellSpread(data.beforeSamples, 360, {60}));
        for (const ChartRow& r : data.samples) {
          const ScheduleRow core = r.month <= 60 ? s->Row(r.month - 1) : months->Row(r.month - 61);
          QCOMPARE(Text(r), Text(Shown(core)));
        }
        for (const ChartRow& r : data.beforeSamples) QCOMPARE(Text(r), Text(Shown(s->Row(r.month - 1))));
        QCOMPARE(data.savedInterest,
                 std::optional<AmountCents>(CentsShown(plan.Results(*months).savedInterest)));
        QCOMPARE(data.interest, CentsShown(plan.Results(*months).interest));
        QCOMPARE(data.events.size(), std::size_t{1});
        QCOMPARE(data.crossover, Scan([&](std::int32_t m) { return input.loan.Row(m); }, last));
      }
    }
    // Paid off: the loan ends with month k.
    const auto s = Ran(EI, 12, 10, 4.9);
    const Prepayment payoff = Prepayment::Plan(*s, 4, 7, PrepayChoice::ShortenTerm);
    auto none = std::make_shared<Schedule>(payoff.NewSchedule());
    QCOMPARE(none->Run(), Schedule::Outcome::Complete);
    const ChartData ended = SampleChart(jorvane::charts::PrepaymentChart(s, 4, none, "x"));
    QCOMPARE(ended.lastMonth, 4);
    QCOMPARE(ended.samples.size(), std::size_t{4});
    // Nothing computed yet: nothing to chart.
    QVERIFY(!jorvane::charts::PrepaymentChart(s, 4, nullptr, "x").Charted());
    QVERIFY(!jorvane::charts::ScheduleChart(nullptr).Charted());
  }

  // A plan with two events (one lowering the payment, so the principal part
  // falls back below the interest part for a while): its samples are its
  // rows, the months before the change the loan without events', the
  // crossover is a scan's, and its events' names have the regional separator.
  void planSamples() {
    for (const RepaymentMethod method : {EI, EP}) {
      LoanInputs inputs{method, 360, 100, 4.9, {}};
      inputs.events.push_back({36, PlanPrepayment{20, PrepayChoice::LowerPayment}, 6.5});
      inputs.events.push_back({120, {}, 3.1});
      auto plan = std::make_shared<LoanPlan>(inputs);
      QCOMPARE(plan->Run(), Schedule::Outcome::Complete);
      const auto without = Ran(method, 360, 100, 4.9);
      for (const bool given : {true, false}) {
        const ChartInput input = jorvane::charts::PlanChart(plan, given ? without : nullptr);
        const ChartData data = SampleChart(input);
        QVERIFY(WellSpread(data.samples, plan->RowCount(), {36, 120}));
        for (const ChartRow& r : data.samples) QCOMPARE(Text(r), Text(Shown(plan->Row(r.month - 1))));
        QVERIFY(data.hasBefore);
        for (const ChartRow& r : data.beforeSamples)
          QCOMPARE(Text(r), Text(Shown(without->Row(r.month - 1))));
        QCOMPARE(data.events.size(), std::size_t{2});
        QCOMPARE(data.events[0].text, S("第 36 期后提前还款 20 万元（减少每月还款），年利率改为 6.5%"));
        QCOMPARE(data.events[1].text, S("第 120 期后年利率改为 3.1%"));
        QCOMPARE(data.savedInterest, std::optional<AmountCents>(CentsShown(plan->Results().savedInterest)));
        QCOMPARE(data.crossover,
                 Scan([&](std::int32_t m) { return Shown(plan->Row(m - 1)); }, plan->RowCount()));
      }
    }
    // Another loan than the plan's is refused as the one without events.
    LoanInputs inputs{EI, 360, 100, 4.9, {{36, {}, 3.0}}};
    auto plan = std::make_shared<LoanPlan>(inputs);
    QCOMPARE(plan->Run(), Schedule::Outcome::Complete);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, jorvane::charts::PlanChart(plan, Ran(EI, 360, 100, 4.8)));
  }

  // A combined loan: the combined rows, both parts' events, and the
  // crossover over the month where the shorter part ends.
  void combinedSamples() {
    LoanInputs fund{EI, 360, 60, 3.1, {{24, PlanPrepayment{5, PrepayChoice::ShortenTerm}, {}}}};
    LoanInputs commercial{EI, 240, 40, 3.5, {{12, {}, 4.2}}};
    auto combined = std::make_shared<CombinedLoan>(fund, commercial);
    QCOMPARE(combined->Run(), Schedule::Outcome::Complete);
    const ChartInput input = jorvane::charts::CombinedChart(combined);
    const ChartData data = SampleChart(input);
    const std::int32_t last = combined->RowCount();
    QVERIFY(WellSpread(data.samples, last, {12, 24}));
    for (const ChartRow& r : data.samples) {
      const CombinedRow c = combined->Row(r.month - 1);
      QCOMPARE(Text(r), Text({c.month, c.payment, c.interest, c.principal, c.remaining}));
    }
    QCOMPARE(data.events.size(), std::size_t{2});
    QCOMPARE(data.events[0].text, S("商业第 12 期后年利率改为 4.2%"));
    QVERIFY(data.events[1].text.startsWith("公积金第 24 期后提前还款 5 万元"));
    QCOMPARE(data.interest, combined->Results().interest);
    QCOMPARE(data.principal, CentsShown(1000000.0));
    QVERIFY(data.savedInterest.has_value());
    const auto scan = Scan(
        [&](std::int32_t m) {
          const CombinedRow c = combined->Row(m - 1);
          return ChartRow{c.month, c.payment, c.interest, c.principal, c.remaining};
        },
        last);
    QVERIFY(scan.has_value());
    QCOMPARE(data.crossover, scan);
    // A run's end at every segment's end and at the shorter part's last month.
    QVERIFY(std::binary_search(input.loan.runEnds.begin(), input.loan.runEnds.end(),
                               combined->Part(jorvane::numeric::LoanPart::Commercial).RowCount()));
  }

  // The crossover in the first run that crosses, also where an earlier run
  // never does or where it is a run's last month; and none at all.
  void crossoverEdges() {
    // Runs 1..4 and 5..10. Every month's interest is 0.35; its principal
    // grows by `first` cents a month in the first run, then starts again at
    // 0.10 and grows by 0.10.
    const auto loanOf = [](std::int64_t first, int* probes) {
      ChartLoan loan;
      loan.lastMonth = 10;
      loan.runEnds = {4, 10};
      loan.fill = [first, probes](std::int32_t from, std::span<ChartRow> out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
          const std::int32_t m = from + static_cast<std::int32_t>(i);
          const std::int64_t principal = m <= 4 ? first * m : 10 * (m - 4);
          out[i] = {m, {}, jorvane::numeric::CentsOf(35), jorvane::numeric::CentsOf(principal), {}};
        }
        *probes += static_cast<int>(out.size());
      };
      return loan;
    };
    int probes = 0;
    QCOMPARE(CrossoverMonth(loanOf(10, &probes)), std::optional<std::int32_t>(4));  // 0.40 at its last month
    QVERIFY(probes <= 4);
    probes = 0;
    QCOMPARE(CrossoverMonth(loanOf(5, &probes)),
             std::optional<std::int32_t>(8));  // not before the second run
    QVERIFY(probes <= 5);
    QCOMPARE(CrossoverMonth(loanOf(20, &probes)), std::optional<std::int32_t>(2));
    ChartLoan never = loanOf(1, &probes);
    never.lastMonth = 4;
    never.runEnds = {4};
    QCOMPARE(CrossoverMonth(never), std::nullopt);
    // Equal as shown is not more.
    never.fill = [](std::int32_t first, std::span<ChartRow> out) {
      for (ChartRow& r : out) r = {first, {}, CentsShown(1.004), CentsShown(0.996), {}};
    };
    QCOMPARE(CrossoverMonth(never), std::nullopt);
  }
};

JORVANE_QTEST_MAIN(TestChartSamples)
#include "test_chart_samples.moc"
