// The texts every copy and export of the schedule is made of: amount cells,
// CSV fields and records, the size estimate, and the block renderer against
// a plain loop over the rows.

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "schedule/CsvBlocks.h"
#include "schedule/RowTexts.h"
#include "schedule/ScheduleCsv.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ShownTexts.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;
using jorvane::schedule::CellText;
using jorvane::schedule::CsvBlocks;
using jorvane::schedule::RowTexts;
using jorvane::testsupport::shown::Q;

namespace {

std::shared_ptr<Schedule> Run(RepaymentMethod method, std::int32_t months, double loan, double rate) {
  auto s = std::make_shared<Schedule>(Schedule::Prepare(method, months, loan, rate));
  s->Run();
  return s;
}

// The rows of a schedule rendered one after the other, no threads.
std::string PlainCsv(const std::function<ScheduleRow(std::int32_t)>& source, std::int32_t rows,
                     std::int64_t offset, char16_t sep) {
  std::string out = jorvane::schedule::CsvHead();
  RowTexts texts;
  for (std::int32_t i = 0; i < rows; ++i) {
    jorvane::schedule::FillRowTexts(source(i), offset, sep, texts);
    jorvane::schedule::AppendCsvRecord(out, texts);
  }
  return out;
}

std::string Drain(CsvBlocks& blocks) {
  std::string all = jorvane::schedule::CsvHead(), block;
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
  // A cell holds the core's amount text, from the buffer that needs no allocation.
  void amountCellsAreTheCoresTexts() {
    CellText cell;
    for (double x : {0.0, -0.004, 78.125, 16800.602222, -0.005, 1e18, -1.5e20,
                     std::numeric_limits<double>::max(), std::nan("")}) {
      jorvane::schedule::AmountCell(x, u',', cell);
      QVERIFY2(cell.View() == jorvane::numeric::AmountText(x, u','), qPrintable(Q(cell.View())));
    }
  }

  void rowTexts() {
    const auto s = Run(RepaymentMethod::EqualInstallment, 6, 10, 2.75);
    RowTexts texts;
    jorvane::schedule::FillRowTexts(s->Row(0), 0, u'.', texts);
    QStringList cells;
    for (const CellText& c : texts) cells << Q(c.View());
    QCOMPARE(cells, (QStringList{"1", "16800.60", "229.17", "16571.44", "83428.56"}));
    // A table that continues another numbers its months on.
    jorvane::schedule::FillRowTexts(s->Row(5), 120, u',', texts);
    QCOMPARE(Q(texts[0].View()), QString("126"));
    QCOMPARE(Q(texts[4].View()), QString("0,00"));
  }

  void csvFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("digits") << "16800.60" << QByteArray("16800.60");
    QTest::newRow("comma separator") << "16800,60" << QByteArray("\"16800,60\"");
    QTest::newRow("quote") << "a\"b" << QByteArray("\"a\"\"b\"");
    QTest::newRow("line break") << "a\r\nb" << QByteArray("\"a\r\nb\"");
    QTest::newRow("Chinese") << "期次" << QByteArray("\xE6\x9C\x9F\xE6\xAC\xA1");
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
    jorvane::schedule::AppendCsvField(out, field.toStdU16String());
    QCOMPARE(QByteArray::fromStdString(out), written);
  }

  void csvHeadAndTabs() {
    const std::string head = jorvane::schedule::CsvHead();
    QCOMPARE(QByteArray::fromStdString(head),
             QByteArray("\xEF\xBB\xBF") + QString("期次,偿还本息,偿还利息,偿还本金,剩余本金\r\n").toUtf8());
    const auto s = Run(RepaymentMethod::EqualPrincipal, 6, 10, 2.75);
    RowTexts texts;
    jorvane::schedule::FillRowTexts(s->Row(0), 0, u',', texts);
    std::u16string tabs = jorvane::schedule::TabHead();
    jorvane::schedule::AppendTabRecord(tabs, texts);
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
    for (int k = 0; k < 17; ++k)
      jorvane::schedule::FillRowTexts(s->Row(std::int32_t(std::int64_t{months - 1} * k / 16)), 0, sep,
                                      samples[k]);
    const std::uint64_t estimate = jorvane::schedule::EstimateCsvBytes(1, months, samples);
    QVERIFY2(estimate >= file.size(), qPrintable(QString("%1 < %2").arg(estimate).arg(file.size())));
    QVERIFY2(estimate <= file.size() * 5 / 4 + 64,
             qPrintable(QString("%1 vs %2").arg(estimate).arg(file.size())));
  }

  void sizeEstimateOfTheLongestTerm() {
    // Month numbers alone: 9 of one digit, 90 of two, ... up to 2147483647.
    RowTexts zero;
    for (CellText& c : zero) c.Assign(u"0.00");
    const std::uint64_t digits = 9 * 1ULL + 90 * 2ULL + 900 * 3ULL + 9000 * 4ULL + 90000 * 5ULL +
                                 900000 * 6ULL + 9000000 * 7ULL + 90000000 * 8ULL + 900000000 * 9ULL +
                                 (2147483647ULL - 999999999ULL) * 10ULL;
    const std::uint64_t head = jorvane::schedule::CsvHead().size();
    QCOMPARE(jorvane::schedule::EstimateCsvBytes(1, 2147483647, {&zero, 1}),
             head + digits + 2147483647ULL * (4 * 4 + 4 + 2));
    // A table continuing from month 121 starts at three digits.
    QCOMPARE(jorvane::schedule::EstimateCsvBytes(121, 2, {&zero, 1}), head + 6 + 2 * 22);
  }

  // Blocks come out in month order and make the same bytes as a plain loop,
  // whatever the number of workers and wherever the block edges fall.
  void blocksEqualPlainLoop_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("batch");  // rows in forward passes rather than one by one
    QTest::newRow("1 row") << 1 << 0 << false;
    QTest::newRow("one block, 4 workers") << CsvBlocks::kBlockRows << 4 << false;
    QTest::newRow("one past a block") << CsvBlocks::kBlockRows + 1 << 2 << false;
    QTest::newRow("many blocks, 1 worker") << 5 * CsvBlocks::kBlockRows + 17 << 1 << false;
    QTest::newRow("many blocks, 3 workers") << 7 * CsvBlocks::kBlockRows - 1 << 3 << false;
    QTest::newRow("1 row, batches") << 1 << 0 << true;
    QTest::newRow("many blocks, 3 workers, batches") << 7 * CsvBlocks::kBlockRows - 1 << 3 << true;
  }
  void blocksEqualPlainLoop() {
    QFETCH(int, rows);
    QFETCH(int, threads);
    QFETCH(bool, batch);
    const auto s = Run(RepaymentMethod::EqualPrincipal, rows, 100, 3.25);
    const auto source = [s](std::int32_t i) { return s->Row(i); };
    CsvBlocks::RowsSource rowsSource;
    if (batch) rowsSource = [s](std::int32_t first, std::span<ScheduleRow> out) { s->FillRows(first, out); };
    CsvBlocks blocks(rows, source, 7, u',', threads, rowsSource);
    const std::string streamed = Drain(blocks);
    QCOMPARE(blocks.RowsTaken(), std::int64_t{rows});
    QVERIFY(streamed == PlainCsv(source, rows, 7, u','));
  }

  // A failing row source reaches the reader; stopping early joins the workers.
  void blocksPassOnFailureAndStop() {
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
    while (slow->Take(block, std::chrono::milliseconds(1000)) != CsvBlocks::Next::Block) {
    }
    QVERIFY(block.starts_with("1,2.00,2.00,2.00,2.00\r\n2,"));
    slow.reset();  // with blocks still waiting and workers busy
  }
};

JORVANE_QTEST_GUILESS_MAIN(TestExportText)
#include "test_export_text.moc"
