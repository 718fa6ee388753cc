// The texts every copy and export of the schedule is made of: the quick
// amount texts against the numeric core's own, CSV fields and records, the
// size estimate, and the block renderer against a plain loop over the rows.

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/CsvBlocks.h"
#include "calc/RowTexts.h"
#include "calc/ScheduleCsv.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"

using jorvane::calc::CellText;
using jorvane::calc::CsvBlocks;
using jorvane::calc::RowTexts;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;

namespace {

// The length goes along with the pointer, so the view needs no terminating zero.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::shared_ptr<Schedule> Run(RepaymentMethod method, std::int32_t months, double loan,
                              double rate) {
  auto s = std::make_shared<Schedule>(Schedule::Prepare(method, months, loan, rate));
  s->Run();
  return s;
}

// The rows of a schedule rendered one after the other, no threads.
std::string PlainCsv(const std::function<ScheduleRow(std::int32_t)>& source, std::int32_t rows,
                     std::int64_t offset, char16_t sep) {
  // The head comes first and one RowTexts serves all rows, so FillRowTexts has to replace all five
  // cells on each call. Otherwise text of the row before would show up in the next record.
  std::string out = jorvane::calc::CsvHead();
  RowTexts texts;
  for (std::int32_t i = 0; i < rows; ++i) {
    jorvane::calc::FillRowTexts(source(i), offset, sep, texts);
    jorvane::calc::AppendCsvRecord(out, texts);
  }
  return out;
}

// Puts the head in front itself, because the blocks hold records only. A Take that returns neither
// Finished nor Block within its second is simply repeated. An exception from Take passes through
// to the caller, which the failure test relies on.
std::string Drain(CsvBlocks& blocks) {
  std::string all = jorvane::calc::CsvHead(), block;
  for (;;) {
    const auto next = blocks.Take(block, std::chrono::milliseconds(1000));
    if (next == CsvBlocks::Next::Finished) return all;
    if (next == CsvBlocks::Next::Block) all += block;
  }
}

}  // namespace

class TestExportText : public QObject {
  Q_OBJECT

 private slots:
  // Wherever the quick path gives a text it is AmountText's, and it gives
  // one for all but a sliver of values; ties and values beyond its range go
  // to AmountText.
  void quickAmountsMatchTheCore_data() {
    QTest::addColumn<char16_t>("sep");
    QTest::newRow("full stop") << u'.';
    QTest::newRow("comma") << u',';
  }
  void quickAmountsMatchTheCore() {
    QFETCH(char16_t, sep);
    // 0.125 and 78.125 are exact in binary and so true ties at half a cent. 1.005 and 2.675 are
    // stored slightly below their decimal form, so they only look like ties. The values from 1e13
    // up, the NaN and the infinity probe the ends of the range.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.004,
                                  -0.004,
                                  0.0049999999,
                                  0.005,
                                  -0.005,
                                  0.015,
                                  1.005,
                                  78.125,
                                  -78.125,
                                  2.675,
                                  16800.602222,
                                  0.125,
                                  9.995,
                                  9999999999999.99,
                                  1e13,
                                  -1e13,
                                  1e18,
                                  1.7976931348623157e308,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::nan(""),
                                  std::numeric_limits<double>::infinity()};
    // The fixed seed gives the same random numbers on every run, so a failing value can be met
    // again.
    std::mt19937_64 random(20261215);
    // Spread over every magnitude an amount takes, both signs.
    std::uniform_real_distribution<double> magnitude(-5, 14);
    // Exponents from -5 to 14 give sizes from 0.00001, which prints as zero, to
    // 100,000,000,000,000, which is beyond 1e13.
    for (int i = 0; i < 100000; ++i)
      values.push_back((random() & 1 ? -1 : 1) * std::pow(10.0, magnitude(random)));
    // The hard cases: a few units of the last place around half a cent.
    for (int i = 0; i < 20000; ++i) {
      // A whole number of cents plus a half, divided by 100: 12345 becomes 123.455. The division
      // rounds to the nearest double, so the result lies on the tie or right beside it.
      double x = (double(random() % 10000000000ULL) + 0.5) / 100;
      // Three steps towards zero, then seven values going up, cover the start value and three
      // neighbours on each side. That makes 140,000 values from 20,000 draws.
      for (int k = 0; k < 3; ++k) x = std::nextafter(x, 0.0);
      for (int k = 0; k < 7; ++k, x = std::nextafter(x, 1e300)) values.push_back(x);
    }
    // Every amount of real schedules.
    for (double loan : {0.01, 1.0, 10.0, 57.3, 1234.56}) {
      for (double rate : {0.01, 2.75, 4.9}) {
        for (auto method : {RepaymentMethod::EqualInstallment, RepaymentMethod::EqualPrincipal}) {
          const auto s = Run(method, 360, loan, rate);
          for (std::int32_t i = 0; i < s->RowCount(); ++i) {
            const ScheduleRow r = s->Row(i);
            values.insert(values.end(), {r.payment, r.interest, r.principal, r.remaining});
          }
        }
      }
    }

    // With 30 schedules of 360 rows and four amounts each there are about 283,000 values, and
    // 140,000 of them are near ties. The four fifths demanded at the end can therefore be reached
    // only if more than half of the near ties take the quick path too.
    std::size_t quick = 0;
    CellText cell;
    for (double x : values) {
      const std::u16string core = jorvane::numeric::AmountText(x, sep);
      if (jorvane::calc::QuickAmountText(x, sep, cell)) {
        ++quick;
        QVERIFY2(cell.View() == core,
                 qPrintable(QString::number(x, 'g', 17) + " " + Q(cell.View()) + " vs " + Q(core)));
      } else {
        // The cell is reused for all values, so a refusal must also clear it. Otherwise the text
        // of an earlier amount could be taken for this one.
        QVERIFY(cell.View().empty());
      }
      // AmountCell must give the core's text for every value, whether or not the quick path
      // settled it.
      jorvane::calc::AmountCell(x, sep, cell);
      QVERIFY(cell.View() == core);
    }
    // The near-tie block aside, almost everything takes the quick path.
    QVERIFY2(quick > values.size() * 8 / 10, qPrintable(QString::number(quick)));
  }

  void rowTexts() {
    const auto s = Run(RepaymentMethod::EqualInstallment, 6, 10, 2.75);
    RowTexts texts;
    // Each amount is rounded by itself from the exact figures: 16800.6022 less 229.1667 is
    // 16571.4356, shown as 16571.44, although the rounded payment less the rounded interest would
    // give 16571.43.
    jorvane::calc::FillRowTexts(s->Row(0), 0, u'.', texts);
    QStringList cells;
    for (const CellText& c : texts) cells << Q(c.View());
    QCOMPARE(cells, (QStringList{"1", "16800.60", "229.17", "16571.44", "83428.56"}));
    // A table that continues another numbers its months on.
    jorvane::calc::FillRowTexts(s->Row(5), 120, u',', texts);
    // Row 5 is the sixth month, and the offset of 120 is added to it.
    QCOMPARE(Q(texts[0].View()), QString("126"));
    QCOMPARE(Q(texts[4].View()), QString("0,00"));
  }

  void csvFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("digits") << "16800.60" << QByteArray("16800.60");
    // A comma in the amount would split the field in two, so the whole field is quoted. Fields
    // with quotes or line breaks are quoted as well, and inner quotes are doubled.
    QTest::newRow("comma separator") << "16800,60" << QByteArray("\"16800,60\"");
    QTest::newRow("quote") << "a\"b" << QByteArray("\"a\"\"b\"");
    QTest::newRow("line break") << "a\r\nb" << QByteArray("\"a\r\nb\"");
    QTest::newRow("Chinese") << "期次" << QByteArray("\xE6\x9C\x9F\xE6\xAC\xA1");
    // This separator is two bytes in UTF-8 and needs no quotes. The expected literal is split
    // after \xAB because a hex escape takes in all hex digits that follow, and the two zeros would
    // become part of it.
    QTest::newRow("Arabic separator") << QString::fromUtf16(u"1\u066B00")
                                      << QByteArray(
                                             "1\xD9\xAB"
                                             "00");
    QTest::newRow("empty") << "" << QByteArray("");
  }
  void csvFields() {
    QFETCH(QString, field);
    QFETCH(QByteArray, written);
    std::string out;
    jorvane::calc::AppendCsvField(out, field.toStdU16String());
    QCOMPARE(QByteArray::fromStdString(out), written);
  }

  void csvHeadAndTabs() {
    // The CSV head starts with the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding. The tab form further down has no mark, and its comma amounts stay unquoted
    // since a tab parts the cells.
    const std::string head = jorvane::calc::CsvHead();
    QCOMPARE(QByteArray::fromStdString(head),
             QByteArray("\xEF\xBB\xBF") +
                 QString("期次,偿还本息,偿还利息,偿还本金,剩余本金\r\n").toUtf8());
    const auto s = Run(RepaymentMethod::EqualPrincipal, 6, 10, 2.75);
    RowTexts texts;
    jorvane::calc::FillRowTexts(s->Row(0), 0, u',', texts);
    std::u16string tabs = jorvane::calc::TabHead();
    jorvane::calc::AppendTabRecord(tabs, texts);
    QCOMPARE(Q(tabs), QString("期次\t偿还本息\t偿还利息\t偿还本金\t剩余本金\r\n"
                              "1\t16895,83\t229,17\t16666,67\t83333,33\r\n"));
  }

  // The estimate never falls short of the file and stays close to it.
  void sizeEstimate_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("loan");
    QTest::addColumn<double>("rate");
    QTest::addColumn<char16_t>("sep");
    QTest::newRow("360, installments")
        << int(RepaymentMethod::EqualInstallment) << 360 << 50.0 << 3.25 << u'.';
    QTest::newRow("360, principal, comma")
        << int(RepaymentMethod::EqualPrincipal) << 360 << 50.0 << 3.25 << u',';
    QTest::newRow("1 month") << int(RepaymentMethod::EqualPrincipal) << 1 << 1.0 << 3.25 << u'.';
    // The loan stands for 10,000,000,000,000, so the remaining amounts shrink from 13 digits to
    // zero along the table and no single row is typical of the record length.
    QTest::newRow("200000, large amounts")
        << int(RepaymentMethod::EqualPrincipal) << 200000 << 1e9 << 7.0 << u'.';
  }
  void sizeEstimate() {
    QFETCH(int, method);
    QFETCH(int, months);
    QFETCH(double, loan);
    QFETCH(double, rate);
    QFETCH(char16_t, sep);
    const auto s = Run(RepaymentMethod(method), months, loan, rate);
    const auto source = [s](std::int32_t i) { return s->Row(i); };
    const std::string file = PlainCsv(source, s->RowCount(), 0, sep);
    std::vector<RowTexts> samples(17);
    // The 17 samples are spread evenly from the first row to the last: for 360 months k = 1 gives
    // row 22 and k = 16 gives row 359. With one month all of them are row 0. The product is formed
    // in 64 bits so that long terms cannot overflow it.
    for (int k = 0; k < 17; ++k)
      jorvane::calc::FillRowTexts(s->Row(std::int32_t(std::int64_t{months - 1} * k / 16)), 0, sep,
                                  samples[k]);
    // The estimate may exceed the file by a quarter plus 64 bytes, but may not be a single byte
    // short of it.
    const std::uint64_t estimate = jorvane::calc::EstimateCsvBytes(1, months, samples);
    QVERIFY2(estimate >= file.size(),
             qPrintable(QString("%1 < %2").arg(estimate).arg(file.size())));
    QVERIFY2(estimate <= file.size() * 5 / 4 + 64,
             qPrintable(QString("%1 vs %2").arg(estimate).arg(file.size())));
  }

  void sizeEstimateOfTheLongestTerm() {
    // Month numbers alone: 9 of one digit, 90 of two, ... up to 2147483647.
    RowTexts zero;
    // The month cell gets this text too, yet the expected sizes below count only four amounts of
    // four characters. The month numbers have to be counted by their own digits, not taken from
    // the sample.
    for (CellText& c : zero) c.Assign(u"0.00");
    // The sum is kept in 64 bits: the digits alone come to 20,363,725,369 bytes, and with 22
    // further bytes for each record the file passes 67 billion.
    const std::uint64_t digits = 9 * 1ULL + 90 * 2ULL + 900 * 3ULL + 9000 * 4ULL + 90000 * 5ULL +
                                 900000 * 6ULL + 9000000 * 7ULL + 90000000 * 8ULL +
                                 900000000 * 9ULL + (2147483647ULL - 999999999ULL) * 10ULL;
    const std::uint64_t head = jorvane::calc::CsvHead().size();
    QCOMPARE(jorvane::calc::EstimateCsvBytes(1, 2147483647, {&zero, 1}),
             head + digits + 2147483647ULL * (4 * 4 + 4 + 2));
    // A table continuing from month 121 starts at three digits.
    QCOMPARE(jorvane::calc::EstimateCsvBytes(121, 2, {&zero, 1}), head + 6 + 2 * 22);
  }

  // Blocks come out in month order and make the same bytes as a plain loop,
  // whatever the number of workers and wherever the block edges fall.
  void blocksEqualPlainLoop_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("threads");
    // A thread count of 0 must still deliver the row.
    QTest::newRow("1 row") << 1 << 0;
    QTest::newRow("one block, 4 workers") << CsvBlocks::kBlockRows << 4;
    // The plus binds tighter than the stream operator, so this row passes kBlockRows + 1 and then
    // 2 workers.
    QTest::newRow("one past a block") << CsvBlocks::kBlockRows + 1 << 2;
    QTest::newRow("many blocks, 1 worker") << 5 * CsvBlocks::kBlockRows + 17 << 1;
    QTest::newRow("many blocks, 3 workers") << 7 * CsvBlocks::kBlockRows - 1 << 3;
  }
  void blocksEqualPlainLoop() {
    QFETCH(int, rows);
    QFETCH(int, threads);
    // The row count doubles as the term, so the schedule has exactly the rows the blocks ask for.
    const auto s = Run(RepaymentMethod::EqualPrincipal, rows, 100, 3.25);
    const auto source = [s](std::int32_t i) { return s->Row(i); };
    // The offset of 7 makes the first month number 8, and the comma separator puts quotes around
    // the amounts, so a block that lost either setting would differ from the plain loop.
    CsvBlocks blocks(rows, source, 7, u',', threads);
    const std::string streamed = Drain(blocks);
    QCOMPARE(blocks.RowsTaken(), std::int64_t{rows});
    QVERIFY(streamed == PlainCsv(source, rows, 7, u','));
  }

  // A failing row source reaches the reader; stopping early joins the workers.
  void blocksPassOnFailureAndStop() {
    // The bad row lies in the second block, so the failure comes up on a worker while the first
    // block may be good. It has to be carried over to the thread that calls Take.
    CsvBlocks failing(
        3 * CsvBlocks::kBlockRows,
        [](std::int32_t i) -> ScheduleRow {
          if (i == CsvBlocks::kBlockRows + 5) throw std::runtime_error("row failed");
          return {i + 1, 1, 1, 1, 1};
        },
        0, u'.', 2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Drain(failing));

    std::string block;
    auto slow = std::make_unique<CsvBlocks>(
        100 * CsvBlocks::kBlockRows,
        [](std::int32_t i) {
          return ScheduleRow{i + 1, 2, 2, 2, 2};
        },
        0, u'.', 2);
    // Waits for the first block only, so most of the 100 blocks are still outstanding when the
    // object is destroyed.
    while (slow->Take(block, std::chrono::milliseconds(1000)) != CsvBlocks::Next::Block) {
    }
    // The first block starts with month 1, whichever worker finishes first, and has no head in
    // front.
    QVERIFY(block.starts_with("1,2.00,2.00,2.00,2.00\r\n2,"));
    // The destructor must return although nobody will take the remaining blocks. A worker left
    // waiting for the reader would hang the test here.
    slow.reset();  // with blocks still waiting and workers busy
  }
};

// Runs with a core application only, so this test needs no display.
QTEST_GUILESS_MAIN(TestExportText)
#include "test_export_text.moc"
