#pragma once
// The schedule table: a report list (one row a month under five column
// headers, grid lines, whole-row selection, read-only) for up to 2147483647
// rows.
//
// QTableView cannot carry such terms: its vertical header keeps state for
// every row and its pixel offsets overflow int past ~10^8 rows. This view
// scrolls by row index instead: the vertical scroll bar's value is the first
// visible row, only the visible rows are painted, and nothing is kept per row.
// A horizontal QHeaderView holds the columns only. A column is as wide as the
// model's header says under kColumnWidthRole (the schedule's: 60 pixels for
// the month, 100 for an amount), else as the schedule's column of its place.

#include <QAbstractItemView>

#include <vector>

class QHeaderView;

namespace jorvane::schedule {

class ScheduleView : public QAbstractItemView {
  Q_OBJECT

 public:
  // The role under which a model's horizontal header gives a column's width
  // in pixels (an int).
  static constexpr int kColumnWidthRole = Qt::UserRole + 1;

  explicit ScheduleView(QWidget* parent = nullptr);
  ~ScheduleView() override;

  void setModel(QAbstractItemModel* model) override;

  QHeaderView* Header() const { return header_; }
  // Pitch of the rows in pixels, grid line included; follows the font.
  int RowHeight() const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void keyboardSearch(const QString& search) override;
  // The widest of the rows on screen, the first and the last row, and never
  // less than the header's caption: a double-click on a column's edge in
  // the header widens it to this. The base class would look at every row.
  int sizeHintForColumn(int column) const override;

 public slots:
  void reset() override;

 protected slots:
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void updateGeometries() override;

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

  void paintEvent(QPaintEvent* event) override;
  // A cell whose text is cut shows the whole text as its tooltip.
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TotalRows() const;
  int FirstRow() const;
  // Rows wholly inside the viewport (at least 1): the page for Page Up/Down
  // and the scroll bar.
  int FullRows() const;
  // Rows that touch the viewport, the partly shown last one included.
  int ShownRows() const;
  // The whole row in viewport coordinates; empty when it is not on screen.
  QRect RowRect(int row) const;
  void ApplyColumnWidths();
  // What the delegate needs for the cell's text in full.
  int CellWidthHint(const QModelIndex& index) const;
  void RowsChanged();

  QHeaderView* header_ = nullptr;
  std::vector<QMetaObject::Connection> modelConnections_;
  bool inGeometryUpdate_ = false;
  // With more than one row selectable: the row a Shift or a drag extends
  // from, and the row it extends to. The base class places both by pixels,
  // which overflow far apart; these are row indexes. Set as the base class
  // asks for the command of an event, just before it selects.
  mutable int anchorRow_ = -1;
  mutable int reachedRow_ = -1;
};

}  // namespace jorvane::schedule
