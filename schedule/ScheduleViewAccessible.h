#pragma once
// The schedule table as a screen reader sees it: a table with its column
// headers, the row and column counts, any cell's text on demand, a row's note
// as the row's description and its cells', the selected rows, and focus and
// selection events as the current row moves.
//
// Terms go up to 2147483647 months, so nothing here is made per row: a cell
// is a small interface made when it is asked for and kept in a cache of at
// most kCellInterfaceLimit cells (the least recently asked for go first);
// counts come from the model and from the selection's ranges, never from a
// walk over the rows.

#include <cstddef>

class QItemSelection;

namespace jorvane::schedule {

class ScheduleView;

// Cell interfaces alive at once for one table, at most.
inline constexpr std::size_t kCellInterfaceLimit = 1024;
// Lists of selected rows or cells give at most this many entries.
inline constexpr int kSelectionListLimit = 256;

// Registers the table interface with Qt's accessibility factory; safe to
// call more than once.
void InstallScheduleViewAccessible();

// Hooks of the view. Each does nothing while no accessibility client is
// active, and bounded work otherwise.
// The current cell moved, or the view took the focus: once the event loop
// comes round, the current cell is announced as focused (after the view's
// own focus, which Qt announces last).
void NotifyCurrentCell(ScheduleView* view);
// Rows (de)selected: their cells' selection changes are announced, up to 64
// cells; beyond that one "selection changed" for the table instead.
void NotifySelection(ScheduleView* view, const QItemSelection& selected, const QItemSelection& deselected);

}  // namespace jorvane::schedule
