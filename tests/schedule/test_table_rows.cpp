// The rows of either kind as a schedule table shows them: a schedule's five
// cells and a combined loan's seven, through the row texts, the CSV blocks
// and the size estimate, and through the model and the view (captions,
// widths, a row's note as its shade and its description).

#include <QTest>

#include <QAccessible>
#include <QColor>
#include <QHeaderView>

#include <memory>
#include <string>
#include <vector>

#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "schedule/CsvBlocks.h"
#include "schedule/RowTexts.h"
#include "schedule/ScheduleCsv.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"
#include "schedule/ScheduleViewAccessible.h"
#include "schedule/TableRows.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ShownTexts.h"

using jorvane::numeric::CombinedLoan;
using jorvane::numeric::CombinedRow;
using jorvane::numeric::LoanPart;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;
using jorvane::schedule::CellText;
using jorvane::schedule::CsvBlocks;
using jorvane::schedule::RowCells;
using jorvane::schedule::ScheduleModel;
using jorvane::schedule::TableRows;
using jorvane::testsupport::shown::Q;

namespace {

QStringList Cells(std::span<const CellText> cells) {
  QStringList out;
  for (const CellText& c : cells) out << Q(c.View());
  return out;
}

// Rows first .. first + count - 1 as their cells' texts.
std::vector<QStringList> Rendered(const TableRows& rows, std::int32_t first, std::int32_t count,
                                  char16_t sep) {
  std::vector<QStringList> out;
  rows.Render(first, count, sep, [&](std::span<const CellText> cells) { out.push_back(Cells(cells)); });
  return out;
}

// The combined loan of the core's example: 公积金 60 万元 over 360 months
// at 3.1 %, 商业 40 万元 over 240 months at 3.5 %, equal installments.
std::shared_ptr<CombinedLoan> Combined() {
  auto loan = std::make_shared<CombinedLoan>(
      jorvane::numeric::LoanInputs{RepaymentMethod::EqualInstallment, 360, 60, 3.1, {}},
      jorvane::numeric::LoanInputs{RepaymentMethod::EqualInstallment, 240, 40, 3.5, {}});
  loan->Run();
  return loan;
}

std::shared_ptr<const TableRows> CombinedTexts(const std::shared_ptr<CombinedLoan>& loan) {
  return jorvane::schedule::CombinedRowTexts(
      [loan](std::int32_t first, std::span<CombinedRow> out) { loan->FillRows(first, out); });
}

// An amount text in whole cents, for adding what two tables show.
qint64 Cents(const QString& amount) { return QString(amount).remove('.').toLongLong(); }

}  // namespace

class TestTableRows : public QObject {
  Q_OBJECT

 private slots:
  // A schedule's rows render as the row texts do, in passes or one by one,
  // numbered on from an offset.
  void scheduleRowsAreTheRowTexts() {
    auto s = std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualPrincipal, 1000, 57.3, 4.9));
    QCOMPARE(s->Run(), Schedule::Outcome::Complete);
    const auto one = [s](std::int32_t i) { return s->Row(i); };
    const auto batch = [s](std::int32_t first, std::span<ScheduleRow> out) { s->FillRows(first, out); };
    for (const auto& rows : {jorvane::schedule::ScheduleRowTexts(one, 120),
                             jorvane::schedule::ScheduleRowTexts(one, 120, batch)}) {
      QCOMPARE(rows->Captions().size(), std::size_t{5});
      QCOMPARE(rows->FirstMonth(), std::int64_t{121});
      // Across a pass's end (512 rows) and up to the last row.
      const std::vector<QStringList> got = Rendered(*rows, 500, 500, u',');
      QCOMPARE(got.size(), std::size_t{500});
      for (const int i : {0, 11, 12, 13, 499}) {
        jorvane::schedule::RowTexts texts;
        jorvane::schedule::FillRowTexts(s->Row(500 + i), 120, u',', texts);
        QCOMPARE(got[std::size_t(i)], Cells(texts));
      }
      QCOMPARE(got.back().first(), QString("1120"));
    }
  }

  // A combined month's cells are the core's sums, which are what adding the
  // two parts' tables gives; past the shorter part's end it adds nothing.
  void combinedRowsAreThePartsSums() {
    const auto loan = Combined();
    const auto rows = CombinedTexts(loan);
    QStringList captions;
    for (std::u16string_view c : rows->Captions()) captions << Q(c);
    QCOMPARE(captions, (QStringList{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金", "公积金偿还本息",
                                    "商业偿还本息"}));
    QCOMPARE(rows->FirstMonth(), std::int64_t{1});
    const std::vector<QStringList> all = Rendered(*rows, 0, loan->RowCount(), u'.');
    QCOMPARE(all.size(), std::size_t{360});
    QCOMPARE(all[0], (QStringList{"1", "4881.94", "2716.67", "2165.27", "997834.73", "2562.10", "2319.84"}));
    QCOMPARE(all[240], (QStringList{"241", "2562.10", "682.18", "1879.91", "262191.24", "2562.10", "0.00"}));
    const auto part = [&](LoanPart p, int i) {
      const jorvane::numeric::LoanPlan& plan = loan->Part(p);
      return i < plan.RowCount() ? plan.Row(i) : ScheduleRow{};
    };
    for (const int i : {0, 1, 100, 238, 239, 240, 359}) {
      const ScheduleRow a = part(LoanPart::Fund, i), b = part(LoanPart::Commercial, i);
      const QString texts[] = {"", Q(jorvane::numeric::AmountText(a.payment, u'.')),
                               Q(jorvane::numeric::AmountText(a.interest, u'.')),
                               Q(jorvane::numeric::AmountText(a.principal, u'.')),
                               Q(jorvane::numeric::AmountText(a.remaining, u'.'))};
      const QString others[] = {"", Q(jorvane::numeric::AmountText(b.payment, u'.')),
                                Q(jorvane::numeric::AmountText(b.interest, u'.')),
                                Q(jorvane::numeric::AmountText(b.principal, u'.')),
                                Q(jorvane::numeric::AmountText(b.remaining, u'.'))};
      for (int c = 1; c <= 4; ++c)
        QCOMPARE(Cents(all[std::size_t(i)][c]), Cents(texts[c]) + Cents(others[c]));
      QCOMPARE(all[std::size_t(i)][5], texts[1]);
      QCOMPARE(all[std::size_t(i)][6], others[1]);
    }
    // A comma separator reaches every amount.
    QCOMPARE(Rendered(*rows, 0, 1, u',')[0][6], QString("2319,84"));
  }

  // The CSV of combined months: its own header, the blocks in month order
  // whatever the workers, and a size estimate that does not fall short.
  void combinedCsv() {
    const auto loan = Combined();
    const auto rows = CombinedTexts(loan);
    std::string plain = jorvane::schedule::CsvHead(rows->Captions());
    QCOMPARE(
        QByteArray::fromStdString(plain),
        QByteArray("\xEF\xBB\xBF") +
            QString("期次,偿还本息,偿还利息,偿还本金,剩余本金,公积金偿还本息,商业偿还本息\r\n").toUtf8());
    rows->Render(0, loan->RowCount(), u',',
                 [&](std::span<const CellText> cells) { jorvane::schedule::AppendCsvRecord(plain, cells); });
    const std::string last = plain.substr(plain.rfind("\r\n", plain.size() - 3) + 2);
    QVERIFY2(last.starts_with("360,\"2562,10\",") && last.ends_with(",\"0,00\",\"2562,10\",\"0,00\"\r\n"),
             last.c_str());
    for (const int threads : {1, 3}) {
      CsvBlocks blocks(loan->RowCount(), rows, u',', threads);
      std::string streamed = jorvane::schedule::CsvHead(rows->Captions()), block;
      for (;;) {
        const auto next = blocks.Take(block, std::chrono::milliseconds(1000));
        if (next == CsvBlocks::Next::Finished) break;
        if (next == CsvBlocks::Next::Block) streamed += block;
      }
      QVERIFY(streamed == plain);
    }
    std::vector<RowCells> samples(17);
    for (int k = 0; k < 17; ++k) {
      rows->Render(359 * k / 16, 1, u',', [&](std::span<const CellText> cells) {
        std::copy(cells.begin(), cells.end(), samples[std::size_t(k)].begin());
      });
    }
    const std::uint64_t estimate = jorvane::schedule::EstimateCsvBytes(1, 360, samples, rows->Captions());
    QVERIFY2(estimate >= plain.size() && estimate <= plain.size() * 5 / 4,
             qPrintable(QString("%1 for %2").arg(estimate).arg(plain.size())));
  }

  // A model of seven columns has its captions and widths before any row; a
  // row's note shades it and is its description, to the view and to a
  // screen reader's table; other rows have neither.
  void modelOfCombinedRowsWithNotes() {
    const auto loan = Combined();
    ScheduleModel model(nullptr, jorvane::schedule::kCombinedCaptions);
    QWidget window;
    jorvane::schedule::ScheduleView view(&window);
    view.setModel(&model);
    view.resize(744, 292);
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QString("商业偿还本息"));
    QList<int> widths;
    for (int c = 0; c < 7; ++c) widths << view.Header()->sectionSize(c);
    QCOMPARE(widths, (QList<int>{60, 100, 100, 100, 100, 124, 124}));

    ScheduleModel::Rows rows;
    rows.count = loan->RowCount();
    rows.texts = CombinedTexts(loan);
    rows.note = [](std::int32_t i) {
      return i == 240 ? std::u16string(u"商业贷款已还清") : std::u16string();
    };
    model.Show(rows);
    QCOMPARE(model.rowCount(), 360);
    QCOMPARE(model.index(240, 6).data().toString(), QString("0.00"));
    QCOMPARE(model.index(0, 5).data().toString(), QString("2562.10"));
    QCOMPARE(model.index(240, 3).data(Qt::AccessibleDescriptionRole).toString(), QString("商业贷款已还清"));
    QVERIFY(model.index(240, 0).data(Qt::BackgroundRole).value<QColor>().isValid());
    QVERIFY(!model.index(239, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(239, 0).data(Qt::AccessibleDescriptionRole).isValid());
    // The exports take the same rows.
    QCOMPARE(model.Shown().Texts()->Captions().size(), std::size_t{7});

    jorvane::schedule::InstallScheduleViewAccessible();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* t = table->tableInterface();
    QCOMPARE(t->columnCount(), 7);
    QCOMPARE(t->columnDescription(5), QString("公积金偿还本息"));
    QCOMPARE(t->rowDescription(240), QString("商业贷款已还清"));
    QVERIFY(t->rowDescription(239).isEmpty());
    QCOMPARE(t->cellAt(240, 2)->text(QAccessible::Description), QString("商业贷款已还清"));
    QCOMPARE(t->cellAt(240, 2)->text(QAccessible::Name), QString("682.18"));

    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 7);
  }
};

JORVANE_QTEST_MAIN(TestTableRows)
#include "test_table_rows.moc"
