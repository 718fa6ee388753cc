#include "tests/support/TableRows.h"

#include <QAbstractItemView>

namespace jorvane::testsupport {

int TableRows(const QAbstractItemView* view) { return view->model()->rowCount(); }

QStringList TableRow(const QAbstractItemView* view, int row) {
  QStringList cells;
  const QAbstractItemModel* m = view->model();
  for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
  return cells;
}

}  // namespace jorvane::testsupport
