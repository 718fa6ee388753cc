// The repayment schedule: worked examples to the cent, the errors and what
// they leave, and rows on demand equal to the sequential computation.
#include <QtTest>

#include <cfloat>
#include <cstring>
#include <vector>

#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"

using namespace jorvane::numeric;

Q_DECLARE_METATYPE(jorvane::numeric::RepaymentMethod)

namespace {

constexpr auto EI = RepaymentMethod::EqualInstallment;
constexpr auto EP = RepaymentMethod::EqualPrincipal;

QString Amount(double v) { return QString::fromStdU16String(AmountText(v, u'.')); }

QStringList RowTexts(const ScheduleRow& r) {
  return {QString::number(r.month), Amount(r.payment), Amount(r.interest), Amount(r.principal),
          Amount(r.remaining)};
}

Schedule Completed(RepaymentMethod m, int n, double loan, double rate) {
  Schedule s = Schedule::Prepare(m, n, loan, rate);
  if (s.Run() != Schedule::Outcome::Complete) qFatal("schedule did not complete");
  return s;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

class TestSchedule : public QObject {
  Q_OBJECT

 private slots:
  // Loan 10 (万元), 6 months, 2.75 %: both methods, cell for cell.
  void workedSchedules_data() {
    QTest::addColumn<RepaymentMethod>("method");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("totals");  // payment, interest, total, decline
    QTest::newRow("equal installments")
        << EI
        << QList<QStringList>{{"1", "16800.60", "229.17", "16571.44", "83428.56"},
                              {"2", "16800.60", "191.19", "16609.41", "66819.15"},
                              {"3", "16800.60", "153.13", "16647.47", "50171.68"},
                              {"4", "16800.60", "114.98", "16685.63", "33486.05"},
                              {"5", "16800.60", "76.74", "16723.86", "16762.19"},
                              {"6", "16800.60", "38.41", "16762.19", "0.00"}}
        << QStringList{"16800.60", "803.61", "100803.61"};
    QTest::newRow("equal principal")
        << EP
        << QList<QStringList>{{"1", "16895.83", "229.17", "16666.67", "83333.33"},
                              {"2", "16857.64", "190.97", "16666.67", "66666.67"},
                              {"3", "16819.44", "152.78", "16666.67", "50000.00"},
                              {"4", "16781.25", "114.58", "16666.67", "33333.33"},
                              {"5", "16743.06", "76.39", "16666.67", "16666.67"},
                              // the running rest is a tiny negative number here
                              {"6", "16704.86", "38.19", "16666.67", "0.00"}}
        << QStringList{"16895.83", "802.08", "100802.08", "38.19"};
  }
  void workedSchedules() {
    QFETCH(RepaymentMethod, method);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, totals);
    const Schedule s = Completed(method, 6, 10, 2.75);
    QCOMPARE(s.RowCount(), 6);
    for (int i = 0; i < 6; ++i) QCOMPARE(RowTexts(s.Row(i)), rows[i]);
    QCOMPARE(Amount(s.Payment()), totals[0]);
    QCOMPARE(Amount(s.Interest()), totals[1]);
    QCOMPARE(Amount(s.TotalRepaid()), totals[2]);
    if (method == EP) QCOMPARE(Amount(s.Decline()), totals[3]);
  }

  void totals_data() {
    QTest::addColumn<RepaymentMethod>("method");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("loan");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("expected");  // payment, interest, total, decline, first row, last row
    QTest::newRow("20 years, equal installments")
        << EI << 240 << 50.0 << 3.25
        << QStringList{"2835.98", "180634.91", "680634.91", "", "2835.98", "2835.98 0.00"};
    QTest::newRow("20 years, equal principal")
        << EP << 240 << 50.0 << 3.25
        << QStringList{"3437.50", "163177.08", "663177.08", "5.64", "3437.50", "2088.98 0.00"};
    QTest::newRow("one month, equal installments")
        << EI << 1 << 1.0 << 3.25 << QStringList{"10027.08", "27.08", "10027.08", "", "10027.08", "10027.08 0.00"};
    QTest::newRow("one month, equal principal: decline is the payment")
        << EP << 1 << 1.0 << 3.25
        << QStringList{"10027.08", "27.08", "10027.08", "10027.08", "10027.08", "10027.08 0.00"};
    QTest::newRow("rate 0, equal principal")
        << EP << 3 << 1.0 << 0.0 << QStringList{"3333.33", "0.00", "10000.00", "0.00", "3333.33", "3333.33 0.00"};
    QTest::newRow("loan 0") << EI << 12 << 0.0 << 3.25 << QStringList{"0.00", "0.00", "0.00", "", "0.00", "0.00 0.00"};
    // Computed in plain double, month 1's interest would show 75197.13.
    QTest::newRow("extended precision decides a cent")
        << EI << 259 << 1511.5 << 5.97
        << QStringList{"103943.72", "11806422.33", "26921422.33", "", "103943.72", "103943.72 0.00"};
  }
  void totals() {
    QFETCH(RepaymentMethod, method);
    QFETCH(int, months);
    QFETCH(double, loan);
    QFETCH(double, rate);
    QFETCH(QStringList, expected);
    const Schedule s = Completed(method, months, loan, rate);
    QCOMPARE(Amount(s.Payment()), expected[0]);
    QCOMPARE(Amount(s.Interest()), expected[1]);
    QCOMPARE(Amount(s.TotalRepaid()), expected[2]);
    if (!expected[3].isEmpty()) QCOMPARE(Amount(s.Decline()), expected[3]);
    QCOMPARE(Amount(s.Row(0).payment), expected[4]);
    const ScheduleRow last = s.Row(months - 1);
    QCOMPARE(Amount(last.payment) + " " + Amount(last.remaining), expected[5]);
  }

  void extendedPrecisionCent() {
    const Schedule s = Completed(EI, 259, 1511.5, 5.97);
    QCOMPARE(Amount(s.Row(0).interest), QString("75197.12"));
  }

  // Errors raised before the table would be touched, with the user's message.
  void preparationErrors_data() {
    QTest::addColumn<RepaymentMethod>("method");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("loan");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("message");
    const QString div = "Floating point division by zero", inv = "Invalid floating point operation",
                  ovf = "Floating point overflow";
    QTest::newRow("installments, term 0") << EI << 0 << 10.0 << 3.25 << div;
    QTest::newRow("installments, rate 0") << EI << 240 << 10.0 << 0.0 << inv;
    QTest::newRow("installments, rate 0, term 0") << EI << 0 << 10.0 << 0.0 << inv;
    QTest::newRow("principal, term 0") << EP << 0 << 10.0 << 3.25 << div;
    QTest::newRow("principal, term 0, loan 0") << EP << 0 << 0.0 << 3.25 << inv;
    QTest::newRow("power beyond extended") << EI << 4000000 << 10.0 << 3.75 << ovf;
    QTest::newRow("payment beyond double") << EI << 1 << 1e305 << 3.25 << ovf;
    QTest::newRow("principal part beyond double") << EP << 1 << 1e305 << 3.25 << ovf;
  }
  void preparationErrors() {
    QFETCH(RepaymentMethod, method);
    QFETCH(int, months);
    QFETCH(double, loan);
    QFETCH(double, rate);
    QFETCH(QString, message);
    try {
      Schedule::Prepare(method, months, loan, rate);
      QFAIL("no error raised");
    } catch (const MathError& e) {
      QCOMPARE(QString(e.what()), message);
    }
  }

  // A month whose values leave the double range keeps the months before it.
  void monthOverflowKeepsEarlierRows() {
    // Interest of about 0.3 x 1.7E308 a month: the running total passes the
    // largest double in month 5.
    Schedule s = Schedule::Prepare(EP, 10, 1.7e304, 360);
    QCOMPARE(s.Run(), Schedule::Outcome::Overflow);
    QCOMPARE(s.RowCount(), 4);
    QCOMPARE(s.Row(3).month, 4);
    QVERIFY(std::isfinite(s.Row(3).remaining));
    // Interest of month 1 already beyond: no rows at all.
    Schedule t = Schedule::Prepare(EP, 2, 1e300, 1e10);
    QCOMPARE(t.Run(), Schedule::Outcome::Overflow);
    QCOMPARE(t.RowCount(), 0);
  }

  // Rows on demand replay from checkpoints; they must be bit for bit what one
  // sequential loop gives, on both sides of every checkpoint boundary.
  void rowsReplayTheSequentialLoop_data() {
    QTest::addColumn<RepaymentMethod>("method");
    QTest::addColumn<int>("months");
    QTest::newRow("installments, several checkpoints") << EI << 64 * 3 + 5;
    QTest::newRow("principal, several checkpoints") << EP << 64 * 3 + 5;
    QTest::newRow("exactly one block") << EI << 64;
  }
  void rowsReplayTheSequentialLoop() {
    QFETCH(RepaymentMethod, method);
    QFETCH(int, months);
    // One product of these rounds differently in extended-then-double than
    // in plain double arithmetic.
    const double loan = 101.70, rate = 3.25;
    const Schedule s = Completed(method, months, loan, rate);

    // The reference: the plain loop, every value stored as a double.
    const double r = static_cast<double>((static_cast<long double>(rate) / 12) / 100);
    const double fixed = s.Row(0).principal + (method == EI ? s.Row(0).interest : 0);
    double R = static_cast<double>(10000.0L * loan), sum = 0;
    for (int i = 0; i < months; ++i) {
      const double I = static_cast<double>(static_cast<long double>(R) * r);
      const double Pp = method == EI ? static_cast<double>(static_cast<long double>(fixed) - I)
                                     : s.Row(0).principal;
      const double M = method == EI ? fixed : static_cast<double>(static_cast<long double>(Pp) + I);
      R = static_cast<double>(static_cast<long double>(R) - Pp);
      sum = static_cast<double>(static_cast<long double>(sum) + I);
      const ScheduleRow row = s.Row(i);
      QVERIFY2(SameBits(row.payment, M) && SameBits(row.interest, I) && SameBits(row.principal, Pp) &&
                   SameBits(row.remaining, R),
               qPrintable(QString("month %1").arg(i + 1)));
    }
    QVERIFY(SameBits(s.Interest(), sum));
  }

  // The stride keeps the checkpoints within 32 MiB for every valid term.
  void checkpointMemoryIsBounded() {
    const Schedule longest = Schedule::Prepare(EP, 2147483647, 100, 3.25);
    QCOMPARE(longest.Stride(), 512);
    const Schedule usual = Schedule::Prepare(EP, 360, 100, 3.25);
    QCOMPARE(usual.Stride(), 64);
    QVERIFY((2147483647LL + longest.Stride() - 1) / longest.Stride() * 8 <= 32LL << 20);
  }

  // The pass reports progress and stops when told; nothing is left then.
  void progressAndCancel() {
    Schedule s = Schedule::Prepare(EP, 3 * static_cast<int>(Schedule::ProgressInterval) + 7, 100, 3.25);
    QList<qint64> seen;
    const auto outcome = s.Run([&](std::int64_t done, std::int64_t total) {
      seen << done;
      return total > 0 && seen.size() < 2;
    });
    QCOMPARE(outcome, Schedule::Outcome::Cancelled);
    QCOMPARE(seen, (QList<qint64>{Schedule::ProgressInterval, 2 * Schedule::ProgressInterval}));
    QCOMPARE(s.RowCount(), 0);
    QCOMPARE(s.CheckpointBytes(), std::size_t{0});

    // Run again to the end: the same schedule completes normally.
    QCOMPARE(s.Run(), Schedule::Outcome::Complete);
    QCOMPARE(s.RowCount(), s.Months());
    QCOMPARE(Amount(s.Row(s.Months() - 1).remaining), QString("0.00"));
  }
};

QTEST_APPLESS_MAIN(TestSchedule)
#include "test_schedule.moc"
