#include "dialogs/PrepayEntry.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "dialogs/MenuEntry.h"
#include "dialogs/UFrmPrepay.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

PrepayEntry::PrepayEntry(schedule::ScheduleView* view, QMenu* menu, Source source, TableMenuHook tableHook)
    : QObject(view), view_(view), source_(std::move(source)), tableHook_(std::move(tableHook)) {
  menu->addSeparator();
  ActPrepay = dialogs::AddMenuEntry(view_, menu, this, "ActPrepay", [this] { Open(); });
  dialogs::FollowMenuRow(view_, menu, this, [this](int row) { ForRow(row); });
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
  dialog.AddTableEntries(tableHook_, source.inputs);
  dialogs::OpenOver(dialog, view_);
}

}  // namespace jorvane::dialogs

#include "moc_PrepayEntry.cpp"
