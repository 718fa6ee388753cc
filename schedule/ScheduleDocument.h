#pragma once
// What is exported of a schedule table: its rows as the table shows them and
// the texts that go with them on paper, each as the panel shows it. The owner
// of a table describes it afresh whenever an export starts.

#include <QString>
#include <QStringList>

#include <functional>

#include "schedule/ScheduleModel.h"

class QPainter;
class QRectF;

namespace jorvane::schedule {

struct ScheduleDocument {
  ScheduleModel::Rows rows;
  QString title;       // heads the first page: "还款计划"
  QStringList inputs;  // caption and value, one a line: "贷款金额：10 万元"
  QStringList totals;  // as the result fields show them: "利息总额：803.61"
  QString fileStem;    // the name offered for the file, without extension
  // Paints a figure of the schedule into `area` (the page's device pixels),
  // under the totals on the first page; none leaves the room to the rows.
  std::function<void(QPainter& painter, const QRectF& area)> paintFigure = {};
};

}  // namespace jorvane::schedule
