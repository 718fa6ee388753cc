#include "schedule/ScheduleViewAccessible.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "schedule/ScheduleView.h"

namespace jorvane::schedule {

namespace {

constexpr int kHeaderRow = -1;
// Cell events one selection change announces before it falls back to one
// event for the whole table.
constexpr int kSelectionEventLimit = 64;

int ClipToInt(std::int64_t n) { return int(std::min<std::int64_t>(n, INT_MAX)); }

// Merged [first, last] row spans.
using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

Spans Merge(Spans spans) {
  std::sort(spans.begin(), spans.end());
  Spans merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  return merged;
}

std::int64_t Length(const Spans& spans) {
  std::int64_t n = 0;
  for (const auto& s : spans) n += s.second - s.first + 1;
  return n;
}

// The least recently asked-for cells go first once the cache is full; an
// interface leaves Qt's registry when it leaves the cache.
class CellCache {
 public:
  ~CellCache() { Clear(); }

  QAccessibleInterface* Find(std::int64_t key) {
    const auto it = where_.find(key);
    if (it == where_.end()) return nullptr;
    QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second->second);
    if (iface == nullptr) {  // deleted behind our back
      order_.erase(it->second);
      where_.erase(it);
      return nullptr;
    }
    order_.splice(order_.begin(), order_, it->second);
    return iface;
  }

  void Insert(std::int64_t key, QAccessibleInterface* iface) {
    order_.emplace_front(key, QAccessible::registerAccessibleInterface(iface));
    where_[key] = order_.begin();
    while (order_.size() > kCellInterfaceLimit) {
      const auto [oldKey, id] = order_.back();
      order_.pop_back();
      where_.erase(oldKey);
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  void Clear() {
    for (const auto& entry : order_) QAccessible::deleteAccessibleInterface(entry.second);
    order_.clear();
    where_.clear();
  }

 private:
  std::list<std::pair<std::int64_t, QAccessible::Id>> order_;  // most recent first
  std::unordered_map<std::int64_t, decltype(order_)::iterator> where_;
};

class ScheduleTableAccessible;

// One cell, or one column header (row kHeaderRow). Holds nothing but its
// place; every answer is read from the view when asked.
class ScheduleCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ScheduleCellAccessible(ScheduleView* view, int row, int column) : view_(view), row_(row), column_(column) {}

  bool isValid() const override {
    if (!view_ || !view_->model()) return false;
    const QAbstractItemModel* m = view_->model();
    return column_ < m->columnCount(view_->rootIndex()) &&
           (row_ == kHeaderRow || row_ < m->rowCount(view_->rootIndex()));
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    // A row's note (a plan's first month after an event) is said with each
    // of its cells.
    if (t == QAccessible::Description && row_ != kHeaderRow)
      return Index().data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name) return {};
    if (row_ == kHeaderRow)
      return view_->model()->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString();
    return Index().data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    if (row_ == kHeaderRow) {
      const QHeaderView* header = view_->Header();
      const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                          header->height());
      const QRect shown = section & header->viewport()->rect();
      return shown.isEmpty() ? QRect() : shown.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const QRect shown = view_->visualRect(Index()) & view_->viewport()->rect();
    return shown.isEmpty() ? QRect() : shown.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    return row_ == kHeaderRow ? QAccessible::ColumnHeader : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (!view_->isEnabled()) s.disabled = true;
    if (rect().isEmpty()) {
      s.invisible = true;
      s.offscreen = true;
    }
    if (row_ == kHeaderRow) return s;
    s.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
    s.selected = isSelected();
    s.focusable = view_->focusPolicy() != Qt::NoFocus;
    s.focused = view_->hasFocus() && view_->currentIndex() == Index();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface && row_ != kHeaderRow)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  bool isSelected() const override {
    const QItemSelectionModel* selection = view_ ? view_->selectionModel() : nullptr;
    return selection != nullptr && row_ != kHeaderRow && selection->isSelected(Index());
  }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QModelIndex Index() const { return view_->model()->index(row_, column_, view_->rootIndex()); }

  QPointer<ScheduleView> view_;
  int row_;
  int column_;
};

class ScheduleTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ScheduleTableAccessible(ScheduleView* view) : QAccessibleWidget(view, QAccessible::Table) {}

  ScheduleView* View() const { return static_cast<ScheduleView*>(widget()); }

  // Cell (row, column) or column header (kHeaderRow, column); null outside.
  QAccessibleInterface* Cell(int row, int column) const {
    if (column < 0 || column >= Columns() || row < kHeaderRow || row >= Rows()) return nullptr;
    const std::int64_t key = (std::int64_t{row} + 1) * 256 + column;
    if (QAccessibleInterface* cached = cells_.Find(key)) return cached;
    auto* cell = new ScheduleCellAccessible(View(), row, column);
    cells_.Insert(key, cell);
    return cell;
  }

  // -- QAccessibleInterface: the header cells first, then the cells row by
  // row. Child indexes are ints: cells past index 2147483647 (rows beyond
  // about 429 million) are reachable through the table interface only.
  int childCount() const override { return ClipToInt(std::int64_t{Columns()} * (std::int64_t{Rows()} + 1)); }
  QAccessibleInterface* child(int index) const override {
    const int columns = Columns();
    if (index < 0 || columns == 0) return nullptr;
    return Cell(index / columns - 1, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || child->parent() != this) return -1;
    const auto* cell = dynamic_cast<const ScheduleCellAccessible*>(child);
    if (cell == nullptr) return -1;
    const std::int64_t index = (std::int64_t{cell->rowIndex()} + 1) * Columns() + cell->columnIndex();
    return index <= INT_MAX ? int(index) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint global(x, y);
    const QHeaderView* header = View()->Header();
    const QPoint inHeader = header->viewport()->mapFromGlobal(global);
    if (header->isVisible() && header->viewport()->rect().contains(inHeader))
      return Cell(kHeaderRow, header->logicalIndexAt(inHeader));
    const QPoint inRows = View()->viewport()->mapFromGlobal(global);
    if (!View()->viewport()->rect().contains(inRows)) return nullptr;
    const QModelIndex index = View()->indexAt(inRows);
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) return nullptr;
    return Cell(current.row(), current.column());
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto mode = View()->selectionMode();
    s.multiSelectable = mode == QAbstractItemView::MultiSelection;
    s.extSelectable =
        mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::ContiguousSelection;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // -- QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row < 0 ? nullptr : Cell(row, column);
  }
  QString columnDescription(int column) const override {
    if (!View()->model()) return {};
    return View()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  QString rowDescription(int row) const override {
    const QAbstractItemModel* m = View()->model();
    if (m == nullptr || row < 0 || row >= Rows()) return {};
    return m->index(row, 0, View()->rootIndex()).data(Qt::AccessibleDescriptionRole).toString();
  }
  int columnCount() const override { return Columns(); }
  int rowCount() const override { return Rows(); }

  int selectedCellCount() const override {
    std::int64_t cells = Length(FullRows()) * Columns();
    for (const QItemSelectionRange& r : Ranges())
      if (!IsFullRow(r)) cells += std::int64_t{r.width()} * r.height();
    return ClipToInt(cells);
  }
  int selectedRowCount() const override { return ClipToInt(Length(FullRows())); }
  int selectedColumnCount() const override {
    int n = 0;
    for (int column = 0; column < Columns(); ++column) n += isColumnSelected(column) ? 1 : 0;
    return n;
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QItemSelectionRange& r : Ranges())
      for (int row = r.top(); row <= r.bottom(); ++row)
        for (int column = r.left(); column <= r.right(); ++column) {
          if (cells.size() >= kSelectionListLimit) return cells;
          if (QAccessibleInterface* cell = Cell(row, column)) cells << cell;
        }
    return cells;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const auto& [first, last] : FullRows())
      for (std::int64_t row = first; row <= last; ++row) {
        if (rows.size() >= kSelectionListLimit) return rows;
        rows << int(row);
      }
    return rows;
  }
  QList<int> selectedColumns() const override {
    QList<int> columns;
    for (int column = 0; column < Columns(); ++column)
      if (isColumnSelected(column)) columns << column;
    return columns;
  }
  bool isColumnSelected(int column) const override {
    if (column < 0 || column >= Columns() || Rows() == 0) return false;
    Spans spans;
    for (const QItemSelectionRange& r : Ranges())
      if (r.left() <= column && column <= r.right()) spans.emplace_back(r.top(), r.bottom());
    const Spans merged = Merge(std::move(spans));
    return merged.size() == 1 && merged.front().first == 0 && merged.front().second >= Rows() - 1;
  }
  bool isRowSelected(int row) const override {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr && row >= 0 && row < Rows() &&
           selection->isRowSelected(row, View()->rootIndex());
  }
  // The view selects whole rows, so only rows can be (un)selected here.
  bool selectRow(int row) override {
    QItemSelectionModel* selection = View()->selectionModel();
    const auto mode = View()->selectionMode();
    if (selection == nullptr || row < 0 || row >= Rows() || mode == QAbstractItemView::NoSelection)
      return false;
    auto command = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (mode == QAbstractItemView::SingleSelection) command |= QItemSelectionModel::Clear;
    selection->select(View()->model()->index(row, 0, View()->rootIndex()), command);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    QItemSelectionModel* selection = View()->selectionModel();
    if (selection == nullptr || row < 0 || row >= Rows()) return false;
    selection->select(View()->model()->index(row, 0, View()->rootIndex()),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
  }
  bool unselectColumn(int) override { return false; }

  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    // Cells are read live, so changed data needs nothing; any change of
    // shape gives the cells new places, and a client must not keep the old.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) cells_.Clear();
  }

  // A coalesced focus announcement of the current cell, on the next turn of
  // the event loop.
  void QueueCurrentCellFocus() {
    if (focusQueued_) return;
    focusQueued_ = true;
    QMetaObject::invokeMethod(
        View(),
        [view = QPointer<ScheduleView>(View())] {
          if (!view) return;
          auto* self = dynamic_cast<ScheduleTableAccessible*>(QAccessible::queryAccessibleInterface(view));
          if (self == nullptr) return;
          self->focusQueued_ = false;
          if (QAccessibleInterface* cell = self->focusChild()) {
            QAccessibleEvent event(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
          }
        },
        Qt::QueuedConnection);
  }

 private:
  int Rows() const {
    const QAbstractItemModel* m = View()->model();
    return m ? m->rowCount(View()->rootIndex()) : 0;
  }
  int Columns() const {
    const QAbstractItemModel* m = View()->model();
    return m ? m->columnCount(View()->rootIndex()) : 0;
  }
  QItemSelection Ranges() const {
    const QItemSelectionModel* selection = View()->selectionModel();
    QItemSelection ranges;
    if (selection == nullptr) return ranges;
    for (const QItemSelectionRange& r : selection->selection())
      if (r.isValid() && r.parent() == View()->rootIndex()) ranges << r;
    return ranges;
  }
  bool IsFullRow(const QItemSelectionRange& r) const { return r.left() <= 0 && r.right() >= Columns() - 1; }
  Spans FullRows() const {
    Spans spans;
    for (const QItemSelectionRange& r : Ranges())
      if (IsFullRow(r)) spans.emplace_back(r.top(), r.bottom());
    return Merge(std::move(spans));
  }

  mutable CellCache cells_;
  bool focusQueued_ = false;
};

QList<QAccessibleInterface*> ScheduleCellAccessible::columnHeaderCells() const {
  auto* table = dynamic_cast<ScheduleTableAccessible*>(parent());
  QAccessibleInterface* header = table ? table->Cell(kHeaderRow, column_) : nullptr;
  return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String(ScheduleView::staticMetaObject.className())) return nullptr;
  auto* view = qobject_cast<ScheduleView*>(object);
  return view ? new ScheduleTableAccessible(view) : nullptr;
}

ScheduleTableAccessible* TableOf(ScheduleView* view) {
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<ScheduleTableAccessible*>(QAccessible::queryAccessibleInterface(view));
}

}  // namespace

void InstallScheduleViewAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void NotifyCurrentCell(ScheduleView* view) {
  if (ScheduleTableAccessible* table = TableOf(view); table && view->hasFocus())
    table->QueueCurrentCellFocus();
}

void NotifySelection(ScheduleView* view, const QItemSelection& selected, const QItemSelection& deselected) {
  ScheduleTableAccessible* table = TableOf(view);
  if (table == nullptr) return;
  int budget = kSelectionEventLimit;
  bool complete = true;
  const auto announce = [&](const QItemSelection& ranges, QAccessible::Event type) {
    for (const QItemSelectionRange& r : ranges)
      for (int row = r.top(); row <= r.bottom() && complete; ++row)
        for (int column = r.left(); column <= r.right(); ++column) {
          if (budget-- == 0) {
            complete = false;
            break;
          }
          if (QAccessibleInterface* cell = table->cellAt(row, column)) {
            QAccessibleEvent event(cell, type);
            QAccessible::updateAccessibility(&event);
          }
        }
  };
  announce(deselected, QAccessible::SelectionRemove);
  announce(selected, QAccessible::SelectionAdd);
  if (!complete) {
    QAccessibleEvent event(view, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace jorvane::schedule
