#include "dialogs/PrepayEntry.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "dialogs/MenuRow.h"
#include "dialogs/UFrmPrepay.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "platform/ErrorHandler.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

PrepayEntry::PrepayEntry(schedule::ScheduleView* view, QMenu* menu, Source source)
    : QObject(view), view_(view), source_(std::move(source)) {
  ActPrepay = new QAction(view_);
  ActPrepay->setObjectName(QStringLiteral("ActPrepay"));
  menu->addSeparator();
  menu->addAction(ActPrepay);
  connect(ActPrepay, &QAction::triggered, this, [this] { platform::Guarded([this] { Open(); }); });

  auto* row = new MenuRow(view_, menu);
  connect(row, &MenuRow::Changed, this, [this](int at) { platform::Guarded([&] { ForRow(at); }); });
  platform::Guarded([&] { ForRow(row->Row()); });
}

void PrepayEntry::ForRow(int row) {
  const PrepaySource source = source_();
  const schedule::ScheduleModel::Rows& rows = source.document.rows;
  if (row < 0 || row >= rows.count) {
    month_ = 0;
    ActPrepay->setText(QStringLiteral("提前还款…"));
    ActPrepay->setEnabled(false);
    return;
  }
  month_ = rows.source(row).month + rows.monthOffset;
  ActPrepay->setText(
      QStringLiteral("从第 %1 期后提前还款…").arg(QString::fromStdU16String(numeric::IntegerText(month_))));
  const numeric::Schedule* schedule = source.schedule.get();
  // From month k on, with at least one month after it.
  ActPrepay->setEnabled(schedule != nullptr && month_ >= schedule->FirstMonth() &&
                        month_ - schedule->FirstMonth() < schedule->Months() - 1);
}

void PrepayEntry::Open() {
  PrepaySource source = source_();
  if (!ActPrepay->isEnabled() || !source.schedule) return;
  TFrmPrepay dialog(std::move(source.schedule), month_, source.document, view_->window());
  platform::PlaceOver(&dialog, view_->window());
  dialog.exec();
}

}  // namespace jorvane::dialogs

#include "moc_PrepayEntry.cpp"
