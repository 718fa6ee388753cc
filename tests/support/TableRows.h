#pragma once
// Reading a table view as the user sees it: its rows' cell texts.

#include <QStringList>

class QAbstractItemView;

namespace jorvane::testsupport {

// How many rows the view's model has.
int TableRows(const QAbstractItemView* view);

// The texts of one row, cell by cell.
QStringList TableRow(const QAbstractItemView* view, int row);

}  // namespace jorvane::testsupport
