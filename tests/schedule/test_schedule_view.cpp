// The schedule table: its model over a row source and the list view that
// scrolls by row index, up to 2147483647 rows.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "numeric/Schedule.h"
#include "platform/RegionalSettings.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"
#include "tests/support/QtTestMain.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;
using jorvane::schedule::ScheduleModel;
using jorvane::schedule::ScheduleView;

namespace {

// The largest value a 32-bit signed int holds. Qt counts rows in int, so this is the longest list
// a model can report, and arithmetic that goes past it has to be done in 64 bits.
constexpr std::int32_t kMaxRows = 2147483647;
// Index of the last row, 2147483646. Its period number, index + 1, is 2147483647 and just fits in
// 32 bits.
constexpr int kLast = kMaxRows - 1;

// "16800.60" with the separator the program uses.
QString Amount(const char* text) {
  // Expected texts are written with a point and converted here, so the comparisons hold under
  // either separator: "229.17" becomes "229,17" where the program uses a comma.
  return QString::fromLatin1(text).replace(u'.', QChar(jorvane::platform::DecimalSeparator()));
}

// Rows whose texts tell them apart; records which rows were asked for.
ScheduleModel::RowSource Synthetic(std::shared_ptr<std::set<std::int32_t>> fetched) {
  // The lambda keeps its own share of the set, so the set stays valid for as long as the model
  // holds the source.
  return [fetched](std::int32_t index) {
    fetched->insert(index);
    // The amounts are the same in each row; the period and the remaining principal carry the
    // index. Index 4 gives period 5 and 4.5 remaining, and the last index gives period 2147483647
    // without overflow.
    return ScheduleRow{index + 1, 16800.602222, 229.166666, 16571.435556, index + 0.5};
  };
}

struct PaintedCell {
  int row, column;
  QString text;
  bool selected;
};

// Passes every cell on to the standard delegate and notes what it was given.
class RecordingDelegate : public QStyledItemDelegate {
 public:
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The text is read through the model, as the standard delegate does, so recording a cell also
    // makes the model answer for that row. The selected flag comes from the option, which is what
    // the view decided to show, not what the selection model holds.
    cells.push_back({index.row(), index.column(), index.data().toString(),
                     option.state.testFlag(QStyle::State_Selected)});
    QStyledItemDelegate::paint(painter, option, index);
  }
  // Mutable because paint() is const in the base class. The cells pile up over repaints until
  // Harness::Paint() clears them.
  mutable std::vector<PaintedCell> cells;
};

// The view as the panel places it (488 x 297) between two edits, so that
// focus can move in and out.
class Harness {
 public:
  // The view gets the model while it is still empty, and the rows come afterwards, so each harness
  // also goes through the view's reaction to rows arriving. Neither setModel() nor
  // setItemDelegate() takes ownership; both objects stay members of the harness.
  explicit Harness(std::int32_t rows, QSize viewSize = {488, 297}) {
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    view = new ScheduleView(&window);
    after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    // A fixed size keeps the layout from stretching the view, so the number of rows on a page
    // depends on the row and header heights alone.
    view->setFixedSize(viewSize);
    view->setItemDelegate(&delegate);
    view->setModel(&model);
    model.SetRows(rows, Synthetic(fetched));
  }

  // Must be called, and its result checked, before a test relies on geometry, keys or the shown
  // selection. It reports failure as false because QVERIFY can only leave the test function it
  // stands in.
  [[nodiscard]] bool Show() {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    view->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return view->hasFocus();
  }

  int Page() const { return view->viewport()->height() / view->RowHeight(); }
  int First() const { return view->verticalScrollBar()->value(); }
  // Middle of a cell on the given line of the viewport.
  QPoint Point(int line, int column = 0) const {
    // The header's viewport position already takes sideways scrolling into account. With no
    // scrolling, column 0 of width 60 gives x = 30. The line is not checked against the page, so
    // tests can also aim below the last row.
    const QHeaderView* header = view->Header();
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            line * view->RowHeight() + view->RowHeight() / 2};
  }
  std::vector<PaintedCell> Paint() {
    // Clearing first leaves just the cells of this one rendering. grab() draws synchronously into
    // a pixmap, so the result does not wait for a paint event from the window system.
    delegate.cells.clear();
    view->grab();
    return delegate.cells;
  }
  // selectedRows() lists a row only if all of its columns are selected, so a row with a single
  // selected cell would be missing here and fail the comparison.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows.push_back(index.row());
    return rows;
  }
  // Goes straight to the selection model and makes the row both current and the sole selection, so
  // a test starts from a known state without sending keys or clicks. The current column is 0.
  void MakeCurrent(int row) {
    view->selectionModel()->setCurrentIndex(model.index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  // Shared with the source handed to the model. Tests clear it to leave out rows asked for
  // earlier, such as while the window was first shown.
  std::shared_ptr<std::set<std::int32_t>> fetched = std::make_shared<std::set<std::int32_t>>();
  ScheduleModel model;
  RecordingDelegate delegate;
  // Declared after the model and the delegate, so it is destroyed before them and takes its child
  // view along. In another order the view would outlive objects it still points to.
  QWidget window;
  QLineEdit* before = nullptr;
  ScheduleView* view = nullptr;
  QLineEdit* after = nullptr;
};

bool Contains(const std::vector<PaintedCell>& cells, int row, int column, const QString& text) {
  return std::any_of(cells.begin(), cells.end(), [&](const PaintedCell& cell) {
    return cell.row == row && cell.column == column && cell.text == text;
  });
}

// The cells of one row fall together into one entry, and the set is sorted, so its first and last
// elements are the topmost and lowest painted rows.
std::set<int> Rows(const std::vector<PaintedCell>& cells) {
  std::set<int> rows;
  for (const PaintedCell& cell : cells) rows.insert(cell.row);
  return rows;
}

}  // namespace

// A slot ending in _data supplies the table for the slot of the same name, which QTest then runs
// once per table row, each time with a fresh harness.
class TestScheduleView : public QObject {
  Q_OBJECT

 private slots:
  // ---- Model ----
  void columns_data();
  void columns();
  void modelItemsAreReadOnly();
  void modelClearKeepsColumns();
  void modelFetchesOnlyTheRowAskedFor();
  void realScheduleRows();

  // ---- View ----
  void onlyVisibleRowsArePainted_data();
  void onlyVisibleRowsArePainted();
  void lastRowReachable_data();
  void lastRowReachable();
  void keysMoveCurrentRow_data();
  void keysMoveCurrentRow();
  void wheelScrollsByRows_data();
  void wheelScrollsByRows();
  void visualRectMatchesIndexAt_data();
  void visualRectMatchesIndexAt();
  void clickSelectsWholeRow_data();
  void clickSelectsWholeRow();
  void headerClicksDoNothing();
  void noEditing();
  void typingDoesNotSearch();
  void resetEmptiesView();
  void selectionShowsOnlyWithFocus();
  void tabLeavesView_data();
  void tabLeavesView();
  void horizontalScrolling_data();
  void horizontalScrolling();
  void cutCellsShowWholeText();
  void shownViewOfItsOwnGoesCleanly();
};

// ---- Model ------------------------------------------------------------------

void TestScheduleView::columns_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("horizontal");
  QTest::addColumn<QString>("text");  // of row index 4

  // The texts follow from Synthetic() at index 4: period 4 + 1, 16800.602222 to 16800.60,
  // 229.166666 to 229.17, 16571.435556 to 16571.44, and 4 + 0.5 to 4.50.
  QTest::newRow("period") << 0 << QString("期次") << 60 << int(Qt::AlignLeft) << QString("5");
  QTest::newRow("payment") << 1 << QString("偿还本息") << 100 << int(Qt::AlignRight) << Amount("16800.60");
  QTest::newRow("interest") << 2 << QString("偿还利息") << 100 << int(Qt::AlignRight) << Amount("229.17");
  QTest::newRow("principal") << 3 << QString("偿还本金") << 100 << int(Qt::AlignRight) << Amount("16571.44");
  QTest::newRow("remaining") << 4 << QString("剩余本金") << 100 << int(Qt::AlignRight) << Amount("4.50");
}

void TestScheduleView::columns() {
  QFETCH(int, column);
  QFETCH(QString, caption);
  QFETCH(int, width);
  QFETCH(int, horizontal);
  QFETCH(QString, text);

  Harness h(10);
  QCOMPARE(h.model.columnCount(), 5);
  QCOMPARE(h.model.headerData(column, Qt::Horizontal).toString(), caption);
  QCOMPARE(h.model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
           horizontal | int(Qt::AlignVCenter));
  const QModelIndex cell = h.model.index(4, column);
  QCOMPARE(cell.data().toString(), text);
  QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), horizontal | int(Qt::AlignVCenter));
  QCOMPARE(h.view->Header()->sectionSize(column), width);
  // 60 for the period plus four amount columns of 100. The horizontal scrolling tests count on
  // this total.
  QCOMPARE(h.view->Header()->length(), 460);
}

void TestScheduleView::modelItemsAreReadOnly() {
  Harness h(3);
  const QModelIndex cell = h.model.index(1, 2);
  QVERIFY(cell.flags().testFlag(Qt::ItemIsSelectable));
  QVERIFY(cell.flags().testFlag(Qt::ItemIsEnabled));
  QVERIFY(!cell.flags().testFlag(Qt::ItemIsEditable));
  QVERIFY(!cell.data(Qt::EditRole).isValid());  // nothing for an editor to start from
  QVERIFY(!h.model.headerData(0, Qt::Vertical).isValid());
  QCOMPARE(h.model.rowCount(h.model.index(0, 0)), 0);  // a table, no children
}

void TestScheduleView::modelClearKeepsColumns() {
  Harness h(10);
  // Attached after the harness has filled the model, so the resets counted are those of Clear()
  // alone.
  QSignalSpy resets(&h.model, &QAbstractItemModel::modelReset);
  h.model.Clear();
  QCOMPARE(resets.count(), 1);
  QCOMPARE(h.model.rowCount(), 0);
  QCOMPARE(h.model.columnCount(), 5);
  QCOMPARE(h.model.headerData(4, Qt::Horizontal).toString(), QString("剩余本金"));
  QVERIFY(!h.model.index(0, 0).isValid());

  // A null schedule is accepted and leaves the table empty, like Clear().
  h.model.SetSchedule(nullptr);
  QCOMPARE(h.model.rowCount(), 0);
  h.model.SetRows(5, {});  // no source: nothing to show
  QCOMPARE(h.model.rowCount(), 0);
}

void TestScheduleView::modelFetchesOnlyTheRowAskedFor() {
  auto fetched = std::make_shared<std::set<std::int32_t>>();
  ScheduleModel model;
  model.SetRows(kMaxRows, Synthetic(fetched));
  QCOMPARE(model.rowCount(), kMaxRows);
  // Setting the rows must not touch the source; walking two billion rows here would hang the
  // program.
  QVERIFY(fetched->empty());

  QCOMPARE(model.index(kLast, 0).data().toString(), QString("2147483647"));
  QCOMPARE(model.index(kLast, 4).data().toString(), Amount("2147483646.50"));
  QCOMPARE(model.index(7, 0).data().toString(), QString("8"));
  // Three cells were read but two rows asked for, because columns 0 and 4 of the last row share
  // one index.
  QCOMPARE(*fetched, (std::set<std::int32_t>{7, kLast}));
  // The model offers no tooltip itself. The view works out which cells are cut off and shows their
  // text, as cutCellsShowWholeText checks.
  QVERIFY(!model.index(kLast, 0).data(Qt::ToolTipRole).isValid());
}

void TestScheduleView::realScheduleRows() {
  auto schedule =
      std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualInstallment, 6, 10, 2.75));
  // The schedule is run to its end before the model gets it, so all six rows are there from the
  // start.
  QCOMPARE(schedule->Run(), Schedule::Outcome::Complete);
  ScheduleModel model;
  model.SetSchedule(schedule);
  QCOMPARE(model.rowCount(), 6);

  // Interest is 100000 x 2.75 % / 12 = 229.17. Each amount is rounded on its own, so the shown
  // figures can differ by a cent: 16800.60 - 229.17 is 16571.43, while the principal shows as
  // 16571.44.
  const QStringList first = {"1", Amount("16800.60"), Amount("229.17"), Amount("16571.44"),
                             Amount("83428.56")};
  for (int column = 0; column < 5; ++column)
    QCOMPARE(model.index(0, column).data().toString(), first[column]);
  QCOMPARE(model.index(5, 0).data().toString(), QString("6"));
  QCOMPARE(model.index(5, 4).data().toString(), Amount("0.00"));
}

// ---- View -------------------------------------------------------------------

void TestScheduleView::onlyVisibleRowsArePainted_data() {
  QTest::addColumn<int>("rows");
  QTest::newRow("10 rows") << 10;
  QTest::newRow("2147483647 rows") << kMaxRows;
}

void TestScheduleView::onlyVisibleRowsArePainted() {
  QFETCH(int, rows);
  Harness h(rows);
  QVERIFY(h.Show());
  const int page = h.Page();
  QVERIFY(page >= 10);  // the panel's size shows a dozen rows or so

  QCOMPARE(h.view->verticalScrollBar()->minimum(), 0);
  // The highest first row is the one that puts the last row on the last whole line. Ten rows fit
  // on a page, so there the range is 0 and nothing scrolls.
  QCOMPARE(h.view->verticalScrollBar()->maximum(), std::max(0, rows - page));
  QCOMPARE(h.view->verticalScrollBar()->pageStep(), page);
  QCOMPARE(h.First(), 0);

  // Showing the window may already have painted and fetched rows; dropping those leaves the rows
  // of the one rendering below.
  h.fetched->clear();
  const auto cells = h.Paint();
  const std::set<int> painted = Rows(cells);
  QVERIFY(!painted.empty());
  QCOMPARE(*painted.begin(), 0);
  QVERIFY(*painted.rbegin() <= page);  // the partly shown line at most
  // Five cells for each painted row, so no cell is skipped or drawn twice.
  QCOMPARE(cells.size(), painted.size() * 5);
  if (rows == 10) QCOMPARE(int(painted.size()), 10);
  // The source is asked for the painted rows only, each once per paint.
  QCOMPARE(h.fetched->size(), painted.size());
  QVERIFY(*h.fetched->rbegin() <= page);
  QVERIFY(Contains(cells, 0, 0, "1"));
}

void TestScheduleView::lastRowReachable_data() {
  QTest::addColumn<int>("key");  // 0: scrollToBottom()
  QTest::addColumn<int>("modifiers");
  QTest::newRow("scrollToBottom") << 0 << int(Qt::NoModifier);
  QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier);
  QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier);
}

void TestScheduleView::lastRowReachable() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Harness h(kMaxRows);
  QVERIFY(h.Show());

  if (key == 0) {
    h.view->scrollToBottom();
  } else {
    h.MakeCurrent(3);
    QTest::keyClick(h.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(h.view->currentIndex().row(), kLast);
    QCOMPARE(h.SelectedRows(), std::vector<int>{kLast});
  }
  const int page = h.Page();
  QCOMPARE(h.First(), kMaxRows - page);
  QCOMPARE(h.view->indexAt(h.Point(page - 1)).row(), kLast);
  QVERIFY(!h.view->indexAt(h.Point(page)).isValid());  // nothing after the last row

  const auto cells = h.Paint();
  QVERIFY(Contains(cells, kLast, 0, "2147483647"));
  QVERIFY(Contains(cells, kLast - 1, 0, "2147483646"));
  QCOMPARE(*Rows(cells).rbegin(), kLast);
}

void TestScheduleView::keysMoveCurrentRow_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("rows");   // expected: start + rows + pages * page,
  QTest::addColumn<int>("pages");  // kept within 0 .. last

  const int none = Qt::NoModifier;
  QTest::newRow("Down") << 5 << int(Qt::Key_Down) << none << 1 << 0;
  QTest::newRow("Up") << 5 << int(Qt::Key_Up) << none << -1 << 0;
  QTest::newRow("Up at first row") << 0 << int(Qt::Key_Up) << none << -1 << 0;
  QTest::newRow("Down at last row") << kLast << int(Qt::Key_Down) << none << 1 << 0;
  QTest::newRow("Down off the page") << 1000000000 << int(Qt::Key_Down) << none << 1 << 0;
  QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << none << 0 << 1;
  QTest::newRow("Page Down deep") << 1500000000 << int(Qt::Key_PageDown) << none << 0 << 1;
  QTest::newRow("Page Up") << 100 << int(Qt::Key_PageUp) << none << 0 << -1;
  QTest::newRow("Page Up near top") << 3 << int(Qt::Key_PageUp) << none << 0 << -1;
  QTest::newRow("Page Down near end") << kLast - 2 << int(Qt::Key_PageDown) << none << 0 << 1;
  // Moving by -kLast stands for "to the first row" from any start, since the sum is at most 0 and
  // is clamped to 0. End uses +kLast in the same way.
  QTest::newRow("Home") << 123456789 << int(Qt::Key_Home) << none << -kLast << 0;
  QTest::newRow("Ctrl+Home") << kLast << int(Qt::Key_Home) << int(Qt::ControlModifier) << -kLast << 0;
  QTest::newRow("End") << 0 << int(Qt::Key_End) << none << kLast << 0;
  QTest::newRow("Left keeps row") << 7 << int(Qt::Key_Left) << none << 0 << 0;
  QTest::newRow("Right keeps row") << 7 << int(Qt::Key_Right) << none << 0 << 0;
}

void TestScheduleView::keysMoveCurrentRow() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, rows);
  QFETCH(int, pages);
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  h.MakeCurrent(start);
  // Summed in 64 bits because a page down near the end passes the int range before the clamp:
  // 2147483644 + 12 is 2147483656, which becomes kLast. A page up from row 3 gives -9 and becomes
  // 0.
  const std::int64_t expected =
      std::clamp<std::int64_t>(std::int64_t{start} + rows + std::int64_t{pages} * h.Page(), 0, kLast);

  QTest::keyClick(h.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(h.view->currentIndex().row(), int(expected));
  QCOMPARE(h.SelectedRows(), std::vector<int>{int(expected)});
  // The current row is scrolled into full view.
  const QRect cell = h.view->visualRect(h.view->currentIndex());
  QVERIFY(h.view->viewport()->rect().contains(cell));
  QCOMPARE(h.view->indexAt(cell.center()).row(), int(expected));
}

void TestScheduleView::wheelScrollsByRows_data() {
  QTest::addColumn<int>("start");    // first row; -1: one row above the last page
  QTest::addColumn<int>("notches");  // positive: towards the end
  QTest::addColumn<int>("lines");    // expected move
  QTest::addColumn<bool>("toEnd");   // stops at the last page instead

  // Lines per notch is a setting of the platform, so it is read and not assumed.
  const int step = QApplication::wheelScrollLines();
  QTest::newRow("one notch down") << 0 << 1 << step << false;
  QTest::newRow("two notches down") << 1000 << 2 << 2 * step << false;
  QTest::newRow("one notch up") << 1000 << -1 << -step << false;
  QTest::newRow("up at the top") << 0 << -1 << 0 << false;
  QTest::newRow("down deep in the list") << 2000000000 << 1 << step << false;
  QTest::newRow("down one row above the end") << -1 << 1 << 0 << true;
}

void TestScheduleView::wheelScrollsByRows() {
  QFETCH(int, start);
  QFETCH(int, notches);
  QFETCH(int, lines);
  QFETCH(bool, toEnd);
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  QScrollBar* bar = h.view->verticalScrollBar();
  // The row above the last page depends on the page height, which is known only once the view is
  // shown, so the table passes -1 and it is worked out here.
  bar->setValue(start < 0 ? bar->maximum() - 1 : start);
  const int before = h.First();

  const QPoint at = h.Point(2);
  for (int i = 0; i < std::abs(notches); ++i) {
    // One notch of a common wheel is an angle delta of 120, and a negative y turns towards the end
    // of the list. The event goes to the viewport, where a scroll area receives its wheel events.
    QWheelEvent wheel(at, h.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(h.view->viewport(), &wheel);
  }
  const int expected = toEnd ? bar->maximum() : before + lines;
  QCOMPARE(h.First(), expected);
  // The hit test must agree with the scroll bar, or the bar could move while the rows stay put.
  QCOMPARE(h.view->indexAt(h.Point(0)).row(), expected);
  QVERIFY(h.view->viewport()->rect().contains(h.Point(0)));
}

void TestScheduleView::visualRectMatchesIndexAt_data() {
  QTest::addColumn<int>("first");
  QTest::newRow("top") << 0;
  QTest::newRow("middle") << 1000000000;
  // Beyond the bar's maximum, which setValue() cuts down to the maximum.
  QTest::newRow("bottom") << kMaxRows;  // kept at the last page
}

void TestScheduleView::visualRectMatchesIndexAt() {
  QFETCH(int, first);
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  h.view->verticalScrollBar()->setValue(first);
  const int top = h.First();
  const int height = h.view->RowHeight();

  // Whole lines only; a partly shown line would fail the check that its cell lies inside the
  // viewport.
  for (int line = 0; line < h.Page(); ++line) {
    for (int column = 0; column < 5; ++column) {
      const QModelIndex index = h.model.index(top + line, column);
      const QRect rect = h.view->visualRect(index);
      QCOMPARE(rect.top(), line * height);
      QVERIFY(h.view->viewport()->rect().contains(rect));
      // The centre and two opposite corners must all lead back to the same cell. QRect's
      // bottomRight() is the last pixel inside, so an error of one pixel at a border shows up
      // here.
      QCOMPARE(h.view->indexAt(rect.center()), index);
      QCOMPARE(h.view->indexAt(rect.topLeft()), index);
      QCOMPARE(h.view->indexAt(rect.bottomRight()), index);
    }
  }
  // Rows off screen, near or far, are not placed inside the viewport.
  const QRect viewport = h.view->viewport()->rect();
  if (top > 0) {
    QVERIFY(!viewport.intersects(h.view->visualRect(h.model.index(top - 1, 0))));
    // Far rows test for overflow: 500000000 rows above at 20 pixels each are 10000000000 pixels,
    // which wrapped to 32 bits could land inside the viewport.
    QVERIFY(!viewport.intersects(h.view->visualRect(h.model.index(top / 2, 0))));
  }
  // Computed in 64 bits because at the last page this goes past the largest int; the check is then
  // skipped, as no such row exists.
  const qint64 below = qint64(top) + 2 * h.Page();  // past the last row at the bottom
  if (below < h.model.rowCount())
    QVERIFY(!viewport.intersects(h.view->visualRect(h.model.index(int(below), 0))));
  QVERIFY(!h.view->indexAt(QPoint(5, -1)).isValid());
  QVERIFY(!h.view->indexAt(QPoint(h.view->Header()->length() + 2, 5)).isValid());
}

void TestScheduleView::clickSelectsWholeRow_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("column");
  QTest::newRow("period cell") << 2 << 0;
  QTest::newRow("amount cell") << 5 << 3;
  QTest::newRow("last column") << 0 << 4;
}

void TestScheduleView::clickSelectsWholeRow() {
  QFETCH(int, line);
  QFETCH(int, column);
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  h.view->verticalScrollBar()->setValue(700000000);
  const int row = 700000000 + line;

  QTest::mouseClick(h.view->viewport(), Qt::LeftButton, {}, h.Point(line, column));
  QCOMPARE(h.SelectedRows(), std::vector<int>{row});
  for (int c = 0; c < 5; ++c) QVERIFY(h.view->selectionModel()->isSelected(h.model.index(row, c)));
  QCOMPARE(h.view->currentIndex().row(), row);
  QCOMPARE(h.First(), 700000000);  // a click does not scroll

  // Another click moves the single selection.
  QTest::mouseClick(h.view->viewport(), Qt::LeftButton, {}, h.Point(line + 1, 1));
  QCOMPARE(h.SelectedRows(), std::vector<int>{row + 1});
  // Five indexes are one row, so the second click replaced the first selection instead of adding
  // to it.
  QCOMPARE(h.view->selectionModel()->selectedIndexes().size(), 5);
}

void TestScheduleView::headerClicksDoNothing() {
  Harness h(10);
  QVERIFY(h.Show());
  h.MakeCurrent(4);
  QHeaderView* header = h.view->Header();
  QVERIFY(header->isVisible());
  QVERIFY(header->orientation() == Qt::Horizontal);
  QSignalSpy clicked(header, &QHeaderView::sectionClicked);
  QSignalSpy sorted(header, &QHeaderView::sortIndicatorChanged);
  QSignalSpy moved(header, &QHeaderView::sectionMoved);

  for (int section = 0; section < 5; ++section) {
    const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    // A press and drag does not move the column either.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, centre);
    // 150 pixels is further than any column is wide, so the drag ends over another section, or
    // past the last, and would move the column if sections were movable.
    QTest::mouseMove(header->viewport(), centre + QPoint(150, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, centre + QPoint(150, 0));
  }
  QCOMPARE(clicked.count(), 0);
  QCOMPARE(sorted.count(), 0);
  QCOMPARE(moved.count(), 0);
  QVERIFY(!header->isSortIndicatorShown());
  // Visual and logical positions still agree, so the columns stand in their original order.
  for (int section = 0; section < 5; ++section) QCOMPARE(header->visualIndex(section), section);
  QCOMPARE(h.SelectedRows(), std::vector<int>{4});
  QCOMPARE(h.model.index(0, 0).data().toString(), QString("1"));
}

void TestScheduleView::noEditing() {
  Harness h(10);
  QVERIFY(h.Show());
  const QPoint cell = h.Point(1, 2);
  // The click, the double-click, F2 and the typed characters are the usual ways to open an editor
  // in an item view, tried in turn on one cell.
  QTest::mouseClick(h.view->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(h.view->viewport(), Qt::LeftButton, {}, cell);
  QTest::keyClick(h.view, Qt::Key_F2);
  QTest::keyClicks(h.view, "12");
  // An open editor would be a line edit below the view. The harness's own two edits are children
  // of the window and are not found here.
  QVERIFY(h.view->findChildren<QLineEdit*>().isEmpty());
  QCOMPARE(h.model.index(1, 2).data().toString(), Amount("229.17"));
  QCOMPARE(h.SelectedRows(), std::vector<int>{1});
}

// Type-ahead would match the rows one by one, for hours over the longest
// terms; in a short list it shows as a jump to the row "10".
void TestScheduleView::typingDoesNotSearch() {
  Harness h(10);
  QVERIFY(h.Show());
  h.MakeCurrent(4);
  QTest::keyClicks(h.view, "1");
  QCOMPARE(h.view->currentIndex().row(), 4);
  QCOMPARE(h.SelectedRows(), std::vector<int>{4});
}

void TestScheduleView::resetEmptiesView() {
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  // Going to the end first gives the view a large scroll position and a current row, both of which
  // would point past the end if the reset left them behind.
  QTest::keyClick(h.view, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(h.view->currentIndex().row(), kLast);

  h.model.Clear();
  QCOMPARE(h.view->verticalScrollBar()->maximum(), 0);
  QCOMPARE(h.First(), 0);
  QVERIFY(!h.view->currentIndex().isValid());
  QVERIFY(!h.view->selectionModel()->hasSelection());
  QVERIFY(!h.view->indexAt(h.Point(0)).isValid());
  QVERIFY(h.Paint().empty());
  QVERIFY(h.view->Header()->isVisible());
  QCOMPARE(h.view->Header()->count(), 5);
  QCOMPARE(h.view->Header()->length(), 460);
  // Keys in an empty list go nowhere.
  QTest::keyClick(h.view, Qt::Key_Down);
  QVERIFY(!h.view->currentIndex().isValid());

  // A new, short schedule shows from its first row.
  h.model.SetRows(10, Synthetic(h.fetched));
  QCOMPARE(h.First(), 0);
  QCOMPARE(h.view->verticalScrollBar()->maximum(), 0);
  QCOMPARE(Rows(h.Paint()).size(), std::size_t{10});
  QCOMPARE(h.view->indexAt(h.Point(9)).row(), 9);
  QVERIFY(!h.view->indexAt(h.Point(10)).isValid());
}

void TestScheduleView::selectionShowsOnlyWithFocus() {
  Harness h(10);
  QVERIFY(h.Show());
  h.MakeCurrent(2);

  // Each call renders the view anew, so it reflects the focus at that moment. The cells come in
  // paint order, which has to be left to right to match wholeRow.
  auto selectedCells = [&] {
    std::vector<std::pair<int, int>> cells;
    for (const PaintedCell& cell : h.Paint())
      if (cell.selected) cells.emplace_back(cell.row, cell.column);
    return cells;
  };
  const std::vector<std::pair<int, int>> wholeRow = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
  QCOMPARE(selectedCells(), wholeRow);

  h.after->setFocus(Qt::TabFocusReason);
  QVERIFY(!h.view->hasFocus());
  QVERIFY(selectedCells().empty());
  QCOMPARE(h.SelectedRows(), std::vector<int>{2});  // kept, only not shown

  h.view->setFocus(Qt::TabFocusReason);
  QCOMPARE(selectedCells(), wholeRow);
}

void TestScheduleView::tabLeavesView_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("forward");
  QTest::newRow("Tab") << int(Qt::Key_Tab) << true;
  // Qt delivers Shift+Tab as a key of its own, Key_Backtab.
  QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << false;
}

void TestScheduleView::tabLeavesView() {
  QFETCH(int, key);
  QFETCH(bool, forward);
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  QCOMPARE(h.view->focusPolicy(), Qt::StrongFocus);
  h.MakeCurrent(8);

  QTest::keyClick(h.view, Qt::Key(key));
  QVERIFY(forward ? h.after->hasFocus() : h.before->hasFocus());
  // By default an item view may use Tab to step through its cells; here row and column must both
  // stay as they were.
  QCOMPARE(h.view->currentIndex().row(), 8);
  QCOMPARE(h.view->currentIndex().column(), 0);

  // And the other way round the list takes the focus back.
  QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Backtab : Qt::Key_Tab);
  QVERIFY(h.view->hasFocus());
  QCOMPARE(h.view->currentIndex().row(), 8);
}

void TestScheduleView::horizontalScrolling_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("scrolls");
  QTest::newRow("panel width") << 488 << false;
  QTest::newRow("narrow") << 300 << true;
}

void TestScheduleView::horizontalScrolling() {
  QFETCH(int, width);
  QFETCH(bool, scrolls);
  Harness h(kMaxRows, {width, 297});
  QVERIFY(h.Show());
  QScrollBar* bar = h.view->horizontalScrollBar();
  // The range is the number of pixels of the 460 that do not fit. At the panel's width that is 0
  // and the bar is hidden.
  QCOMPARE(bar->maximum(), std::max(0, 460 - h.view->viewport()->width()));
  QCOMPARE(bar->maximum() > 0, scrolls);
  QCOMPARE(bar->isVisible(), scrolls);
  if (!scrolls) return;

  h.MakeCurrent(5);
  QTest::keyClick(h.view, Qt::Key_Right);
  QVERIFY(bar->value() > 0);
  QCOMPARE(h.view->currentIndex().row(), 5);

  bar->setValue(bar->maximum());
  // The header must scroll by the same amount as the cells, or the captions would stand over the
  // wrong columns.
  QCOMPARE(h.view->Header()->offset(), bar->maximum());
  const QPoint lastColumn(h.view->viewport()->width() - 3, h.view->RowHeight() / 2);
  QCOMPARE(h.view->indexAt(lastColumn).column(), 4);
  // The left edge shows the column under the scrolled-off width.
  const int hidden = bar->maximum();
  // The first column is 60 wide and the others 100. With 180 pixels hidden, 1 + (180 - 60) / 100
  // gives column 2, which spans 160 to 259.
  QCOMPARE(h.view->indexAt(QPoint(0, h.view->RowHeight() / 2)).column(),
           hidden < 60 ? 0 : 1 + (hidden - 60) / 100);
  const QRect cell = h.view->visualRect(h.model.index(0, 4));
  QCOMPARE(cell.right(), h.view->viewport()->width() - 2);  // the grid line is the last pixel
}

// A cell too narrow for its text shows the whole text as its tooltip; a
// double-click on the column's edge in the header widens the column to it.
void TestScheduleView::cutCellsShowWholeText() {
  Harness h(kMaxRows);
  QVERIFY(h.Show());
  QTest::keyClick(h.view, Qt::Key_End, Qt::ControlModifier);
  QHeaderView* header = h.view->Header();
  const QModelIndex last = h.model.index(kLast, 0);
  QCOMPARE(last.data().toString(), QString("2147483647"));
  // The text and the margins the standard delegate keeps on either side.
  const int margin = h.view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, h.view) + 1;
  const int needed = h.view->fontMetrics().horizontalAdvance(last.data().toString()) + 2 * margin;
  // These two checks make sure the cell really is cut off; otherwise the tooltip test below would
  // prove nothing.
  QCOMPARE(header->sectionSize(0), 60);
  QVERIFY(h.view->visualRect(last).width() < needed);

  const auto tipAt = [&](const QModelIndex& index) {
    const QPoint pos = h.view->visualRect(index).center();
    // Sending the help event directly avoids waiting for the pointer to rest over the cell.
    QHelpEvent help(QEvent::ToolTip, pos, h.view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(h.view->viewport(), &help);
  };
  tipAt(h.model.index(kLast, 1));  // "16800.60" fits
  // The fitting cell comes first, so a tooltip seen afterwards can come only from the cut one.
  QVERIFY(!QToolTip::isVisible());
  tipAt(last);
  QVERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString("2147483647"));

  // The last pixel of column 0, within the strip where the header takes a press as a grip for
  // resizing.
  const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, edge);
  QVERIFY(header->sectionSize(0) > 60);
  QVERIFY(h.view->visualRect(last).width() >= needed);
  for (int column = 1; column < 5; ++column) QCOMPARE(header->sectionSize(column), 100);
  tipAt(last);
  // Polled because a tooltip may take a moment to disappear after it is told to hide.
  QTRY_VERIFY(!QToolTip::isVisible());
}

// A view that is a window of its own, shown and then deleted: its header goes
// after the view's own part, and what it signals then must not reach the
// view (the sanitizer run sees a call into a half-destroyed object).
void TestScheduleView::shownViewOfItsOwnGoesCleanly() {
  ScheduleModel model;
  model.SetRows(1000, [](std::int32_t i) { return ScheduleRow{i + 1, 1, 1, 1, 1}; });
  // Without a parent the view is a top-level window, and the test owns it.
  auto* view = new ScheduleView;
  view->setModel(&model);
  view->resize(400, 200);
  view->show();
  // Waiting for exposure makes sure the view and its header are really on screen before the
  // delete, as hiding them is part of what is tested.
  QVERIFY(QTest::qWaitForWindowExposed(view));
  QPointer<ScheduleView> watch(view);
  // The model is declared first and is still alive here, so the view is taken down while connected
  // to a filled model.
  delete view;
  QVERIFY(watch.isNull());
}

JORVANE_QTEST_MAIN(TestScheduleView)
#include "test_schedule_view.moc"
