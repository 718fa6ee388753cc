#include "schedule/ScheduleView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <cstdint>

#include "schedule/ScheduleViewAccessible.h"

namespace jorvane::schedule {

namespace {

constexpr int kColumnWidths[] = {60, 100, 100, 100, 100};

// Rows this far from the top of the viewport still get a geometry; beyond it
// a pixel position could overflow int, and nothing needs one there.
constexpr std::int64_t kFarPixels = std::int64_t{1} << 24;

// A header that, like the classic report list's, shows an empty section in
// the room to the right of the last column instead of a bare strip.
class ReportHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QHeaderView::paintEvent(event);
    const int end = count() > 0 ? sectionViewportPosition(count() - 1) + sectionSize(count() - 1) : 0;
    if (end >= viewport()->width()) return;
    QPainter painter(viewport());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
    option.section = count();
    option.position = QStyleOptionHeader::End;
    option.state = QStyle::State_Raised | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
  }
};

}  // namespace

ScheduleView::ScheduleView(QWidget* parent) : QAbstractItemView(parent) {
  // The header first: the setters below lay the view out again.
  header_ = new ReportHeader(Qt::Horizontal, this);
  header_->setSectionsClickable(false);
  header_->setSectionsMovable(false);
  header_->setSortIndicatorShown(false);
  header_->setHighlightSections(false);
  header_->setStretchLastSection(false);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(header_, &QHeaderView::sectionResized, this, [this] {
    updateGeometries();
    viewport()->update();
  });
  connect(header_, &QHeaderView::sectionCountChanged, this, [this] {
    ApplyColumnWidths();
    updateGeometries();
  });
  connect(header_, &QHeaderView::geometriesChanged, this, &ScheduleView::updateGeometries);
  // As in every Qt table: a double-click on a column's edge fits the column
  // to its texts. The columns start at their fixed widths all the same.
  connect(header_, &QHeaderView::sectionHandleDoubleClicked, this,
          [this](int column) { header_->resizeSection(column, sizeHintForColumn(column)); });

  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  setTabKeyNavigation(false);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  updateGeometries();
}

// The header is our child and goes with the base class's destructor, after
// ours: what it signals while it goes must no longer reach us.
ScheduleView::~ScheduleView() { disconnect(header_, nullptr, this, nullptr); }

void ScheduleView::setModel(QAbstractItemModel* model) {
  for (const QMetaObject::Connection& connection : modelConnections_) disconnect(connection);
  modelConnections_.clear();

  QAbstractItemView::setModel(model);
  header_->setModel(model);
  if (model) {
    // The base class follows removals only for editors; the scroll range has
    // to shrink as well.
    modelConnections_.push_back(
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ScheduleView::RowsChanged));
  }
  ApplyColumnWidths();
  verticalScrollBar()->setValue(0);
  updateGeometries();
  viewport()->update();
}

void ScheduleView::ApplyColumnWidths() {
  for (int column = 0; column < header_->count(); ++column) {
    const QVariant width =
        model() ? model()->headerData(column, Qt::Horizontal, kColumnWidthRole) : QVariant();
    if (width.isValid())
      header_->resizeSection(column, width.toInt());
    else if (column < int(std::size(kColumnWidths)))
      header_->resizeSection(column, kColumnWidths[column]);
  }
}

int ScheduleView::CellWidthHint(const QModelIndex& index) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegateForIndex(index)->sizeHint(option, index).width();
}

int ScheduleView::sizeHintForColumn(int column) const {
  if (!model() || column < 0 || column >= header_->count()) return -1;
  int width = header_->sectionSizeHint(column);
  const std::int64_t total = TotalRows();
  if (total <= 0) return width;
  const std::int64_t first = FirstRow();
  const std::int64_t end = std::min<std::int64_t>(first + ShownRows(), total);
  std::vector<std::int64_t> rows{0, total - 1};
  for (std::int64_t row = first; row < end; ++row) rows.push_back(row);
  // The cell is a pixel narrower than its column: the grid line.
  for (const std::int64_t row : rows)
    width = std::max(width, CellWidthHint(model()->index(int(row), column, rootIndex())) + 1);
  return width;
}

int ScheduleView::RowHeight() const { return std::max(1, fontMetrics().height() + 4); }

int ScheduleView::TotalRows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int ScheduleView::FirstRow() const { return verticalScrollBar()->value(); }

int ScheduleView::FullRows() const { return std::max(1, viewport()->height() / RowHeight()); }

int ScheduleView::ShownRows() const {
  const int height = std::max(0, viewport()->height());
  return (height + RowHeight() - 1) / RowHeight();
}

QRect ScheduleView::RowRect(int row) const {
  const std::int64_t offset = std::int64_t{row} - FirstRow();
  if (row < 0 || offset < 0 || offset >= ShownRows()) return {};
  return QRect(-horizontalOffset(), int(offset) * RowHeight(), header_->length(), RowHeight());
}

// ---- Geometry ---------------------------------------------------------------

QRect ScheduleView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      header_->isSectionHidden(index.column()))
    return {};
  const std::int64_t y = (std::int64_t{index.row()} - FirstRow()) * RowHeight();
  if (y < -kFarPixels || y > kFarPixels) return {};
  // The cell without its grid lines, which belong to the row and column
  // borders (right and bottom).
  return QRect(header_->sectionViewportPosition(index.column()), int(y),
               header_->sectionSize(index.column()) - 1, RowHeight() - 1);
}

QModelIndex ScheduleView::indexAt(const QPoint& point) const {
  if (!model() || point.y() < 0) return {};
  const std::int64_t row = std::int64_t{FirstRow()} + point.y() / RowHeight();
  if (row >= TotalRows()) return {};
  const int column = header_->logicalIndexAt(point.x());
  if (column < 0) return {};
  return model()->index(int(row), column, rootIndex());
}

void ScheduleView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return;
  const std::int64_t row = index.row();
  const std::int64_t first = FirstRow();
  const std::int64_t full = FullRows();
  std::int64_t target = first;
  switch (hint) {
    case EnsureVisible:
      if (row < first)
        target = row;
      else if (row >= first + full)
        target = row - full + 1;
      break;
    case PositionAtTop: target = row; break;
    case PositionAtBottom: target = row - full + 1; break;
    case PositionAtCenter: target = row - (full - 1) / 2; break;
  }
  // Columns stay where the user scrolled them: the items are whole rows.
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(int(std::clamp<std::int64_t>(target, bar->minimum(), bar->maximum())));
}

int ScheduleView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// The rows are addressed by index, not by pixels: a pixel offset into
// 2147483647 rows overflows int. The base class uses the offset only to carry
// a press position across scrolling for multi-row drag selection, which
// setSelection() does by row index instead.
int ScheduleView::verticalOffset() const { return 0; }

bool ScheduleView::isIndexHidden(const QModelIndex& index) const {
  return header_->isSectionHidden(index.column());
}

void ScheduleView::updateGeometries() {
  if (inGeometryUpdate_) return;
  inGeometryUpdate_ = true;

  const int headerHeight =
      header_->isHidden()
          ? 0
          : std::clamp(header_->sizeHint().height(), header_->minimumHeight(), header_->maximumHeight());
  setViewportMargins(0, headerHeight, 0, 0);
  const QRect area = viewport()->geometry();
  header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

  QScrollBar* rows = verticalScrollBar();
  const int full = FullRows();
  rows->setSingleStep(1);
  rows->setPageStep(full);
  rows->setRange(0, std::max(0, TotalRows() - full));

  QScrollBar* columns = horizontalScrollBar();
  columns->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
  columns->setPageStep(std::max(1, area.width()));
  columns->setRange(0, std::max(0, header_->length() - area.width()));
  header_->setOffset(columns->value());

  inGeometryUpdate_ = false;
  QAbstractItemView::updateGeometries();
}

void ScheduleView::scrollContentsBy(int dx, int dy) {
  if (dx != 0) header_->setOffset(horizontalScrollBar()->value());
  // A vertical step moves whole rows, and every row is painted from its
  // index; blitting pays only for the sideways move.
  if (dy == 0)
    viewport()->scroll(dx, 0);
  else
    viewport()->update();
}

// ---- Model changes ----------------------------------------------------------

void ScheduleView::reset() {
  QAbstractItemView::reset();
  anchorRow_ = reachedRow_ = -1;
  // A new schedule starts at its first month.
  verticalScrollBar()->setValue(0);
  updateGeometries();
  viewport()->update();
}

void ScheduleView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  if (parent == rootIndex()) RowsChanged();
}

void ScheduleView::RowsChanged() {
  updateGeometries();
  viewport()->update();
}

// ---- Cursor and selection ---------------------------------------------------

QModelIndex ScheduleView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int total = TotalRows();
  if (total <= 0) return {};
  const std::int64_t last = total - 1;
  const QModelIndex current = currentIndex();

  std::int64_t row = 0;
  if (!current.isValid()) {
    // Nothing current yet: start at the top of what is on screen, or at an
    // end when one was asked for.
    row = cursorAction == MoveHome ? 0 : cursorAction == MoveEnd ? last : FirstRow();
  } else {
    row = current.row();
    switch (cursorAction) {
      case MoveUp:
      case MovePrevious: row -= 1; break;
      case MoveDown:
      case MoveNext: row += 1; break;
      case MovePageUp: row -= FullRows(); break;
      case MovePageDown: row += FullRows(); break;
      // With or without Ctrl: the items are rows, so both go to an end.
      case MoveHome: row = 0; break;
      case MoveEnd: row = last; break;
      case MoveLeft:
      case MoveRight: break;
    }
  }
  const int column = current.isValid() ? current.column() : 0;
  return model()->index(int(std::clamp<std::int64_t>(row, 0, last)), column, rootIndex());
}

QItemSelectionModel::SelectionFlags ScheduleView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  QItemSelectionModel::SelectionFlags command = QAbstractItemView::selectionCommand(index, event);
  if (selectionMode() == SingleSelection) return command;
  if (event != nullptr && event->type() == QEvent::KeyPress) {
    // Home and End go to an end with or without Ctrl, as in a single-row
    // list; only Shift extends.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        key->modifiers().testFlag(Qt::ControlModifier) && !key->modifiers().testFlag(Qt::ShiftModifier))
      command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  }
  if (command.testFlag(QItemSelectionModel::Current)) {
    reachedRow_ = index.isValid() ? index.row() : -1;
  } else if (index.isValid() && (event == nullptr || event->type() != QEvent::MouseButtonRelease)) {
    // Whatever does not extend starts afresh from its row, as the base class
    // does.
    anchorRow_ = index.row();
  }
  return command;
}

void ScheduleView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!model() || !selectionModel()) return;
  const int height = RowHeight();
  // Floor division, so a rectangle reaching above the top row counts the
  // rows above it.
  const auto rowAt = [&](int y) {
    return std::int64_t{FirstRow()} + (y >= 0 ? y / height : -((-y + height - 1) / height));
  };
  const int columns = model()->columnCount(rootIndex());
  const std::int64_t last = TotalRows() - 1;

  if (selectionMode() != SingleSelection && command.testFlag(QItemSelectionModel::Current) &&
      anchorRow_ >= 0 && anchorRow_ <= last && columns > 0) {
    // From the anchor to the row reached: a key's new current row, or the
    // row under the pointer, the rectangle's second corner.
    const std::int64_t reached =
        reachedRow_ >= 0 ? reachedRow_ : std::clamp<std::int64_t>(rowAt(rect.bottom()), 0, last);
    const std::int64_t to = std::min(reached, last);
    const std::int64_t top = std::min<std::int64_t>(anchorRow_, to);
    const std::int64_t bottom = std::max<std::int64_t>(anchorRow_, to);
    selectionModel()->select(QItemSelection(model()->index(int(top), 0, rootIndex()),
                                            model()->index(int(bottom), columns - 1, rootIndex())),
                             command);
    return;
  }

  const QRect area = rect.normalized();
  const std::int64_t top = std::max<std::int64_t>(rowAt(area.top()), 0);
  const std::int64_t bottom = std::min<std::int64_t>(rowAt(area.bottom()), last);

  QItemSelection selection;
  if (top <= bottom && columns > 0)
    selection.select(model()->index(int(top), 0, rootIndex()),
                     model()->index(int(bottom), columns - 1, rootIndex()));
  selectionModel()->select(selection, command);
}

QRegion ScheduleView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const std::int64_t first = FirstRow();
  const std::int64_t end = first + ShownRows();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    const std::int64_t top = std::max<std::int64_t>(range.top(), first);
    const std::int64_t bottom = std::min<std::int64_t>(range.bottom(), end - 1);
    if (top > bottom) continue;
    region +=
        QRect(0, int(top - first) * RowHeight(), viewport()->width(), int(bottom - top + 1) * RowHeight());
  }
  return region;
}

void ScheduleView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  // The focus frame goes round the whole row, not only the current cell.
  if (previous.isValid()) viewport()->update(RowRect(previous.row()));
  if (current.isValid()) viewport()->update(RowRect(current.row()));
  NotifyCurrentCell(this);
}

void ScheduleView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  NotifySelection(this, selected, deselected);
}

// The base class matches every row in turn, which takes hours over the
// longest terms; the list has no type-ahead.
void ScheduleView::keyboardSearch(const QString&) {}

// ---- Keyboard and focus ------------------------------------------------------

void ScheduleView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      event->accept();
      return;
    case Qt::Key_Right:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      event->accept();
      return;
    default: QAbstractItemView::keyPressEvent(event);
  }
}

// Tab and Shift+Tab leave the list for the next control in the tab order
// instead of stepping through cells.
bool ScheduleView::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

// The selection shows only while the list has the focus.
void ScheduleView::focusInEvent(QFocusEvent* event) {
  QAbstractItemView::focusInEvent(event);
  viewport()->update();
  NotifyCurrentCell(this);
}

void ScheduleView::focusOutEvent(QFocusEvent* event) {
  QAbstractItemView::focusOutEvent(event);
  viewport()->update();
}

void ScheduleView::changeEvent(QEvent* event) {
  QAbstractItemView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    updateGeometries();
    viewport()->update();
  }
}

// ---- Painting ---------------------------------------------------------------

bool ScheduleView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractItemView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QRect cell = visualRect(index);
  // The row's own note (what its shading means), and above it the cell's
  // whole text where the column cuts it.
  QString tip = index.data(Qt::ToolTipRole).toString();
  if (index.isValid() && CellWidthHint(index) > cell.width()) {
    const QString whole = index.data(Qt::DisplayRole).toString();
    tip = tip.isEmpty() ? whole : whole + QLatin1Char('\n') + tip;
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport(), cell);
  }
  return true;
}

void ScheduleView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  const QRect dirty = event->rect();
  const int height = RowHeight();
  const bool focused = hasFocus();

  QStyleOptionViewItem option;
  initViewItemOption(&option);

  // Sections in screen order, those on screen only.
  struct Section {
    int logical, x, width;
  };
  std::vector<Section> sections;
  for (int visual = 0; visual < header_->count(); ++visual) {
    const int logical = header_->logicalIndex(visual);
    if (header_->isSectionHidden(logical)) continue;
    const int x = header_->sectionViewportPosition(logical);
    const int width = header_->sectionSize(logical);
    if (width <= 0 || x + width <= 0 || x >= area.width()) continue;
    sections.push_back({logical, x, width});
  }

  const std::int64_t first = FirstRow();
  const std::int64_t end = std::min<std::int64_t>(first + ShownRows(), TotalRows());
  const QModelIndex current = currentIndex();
  QItemSelectionModel* selection = selectionModel();

  for (std::int64_t row = first; row < end; ++row) {
    const int y = int(row - first) * height;
    if (!dirty.intersects(QRect(0, y, area.width(), height))) continue;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Section& section = sections[i];
      const QModelIndex index = model()->index(int(row), section.logical, rootIndex());
      QStyleOptionViewItem cell = option;
      cell.rect = QRect(section.x, y, section.width - 1, height - 1);
      if (focused && selection && selection->isSelected(index)) cell.state |= QStyle::State_Selected;
      cell.viewItemPosition = sections.size() == 1       ? QStyleOptionViewItem::OnlyOne
                              : i == 0                   ? QStyleOptionViewItem::Beginning
                              : i + 1 == sections.size() ? QStyleOptionViewItem::End
                                                         : QStyleOptionViewItem::Middle;
      itemDelegateForIndex(index)->paint(&painter, cell, index);
    }
  }

  // Grid lines over the whole viewport, rows or not, as a report list has.
  const QColor gridColor =
      QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  painter.setPen(QPen(gridColor, 0));
  for (int y = height - 1; y < area.height(); y += height) painter.drawLine(0, y, area.width() - 1, y);
  for (const Section& section : sections) {
    const int x = section.x + section.width - 1;
    painter.drawLine(x, 0, x, area.height() - 1);
  }

  if (focused && current.isValid()) {
    const QRect row = RowRect(current.row());
    if (!row.isEmpty()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = row.adjusted(0, 0, -1, -1);
      focus.backgroundColor =
          palette().color(selection && selection->isSelected(current) ? QPalette::Highlight : QPalette::Base);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
  }
}

}  // namespace jorvane::schedule

#include "moc_ScheduleView.cpp"
