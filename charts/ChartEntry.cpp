#include "charts/ChartEntry.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include <memory>
#include <utility>

#include "charts/ChartSamples.h"
#include "charts/LoanCharts.h"
#include "charts/UFrmChart.h"
#include "platform/ErrorHandler.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"

namespace jorvane::calc {

namespace {

// The charts' layout on a page, in logical pixels: about the proportions of
// the page's width and the band kept for them.
const QSizeF kPageCharts(900, 380);

}  // namespace

ChartEntry::ChartEntry(ScheduleView* view, ScheduleActions* actions, Source source)
    : QObject(view), view_(view), actions_(actions), source_(std::move(source)) {
  ActChart = new QAction(QStringLiteral("图表…"), view_);
  ActChart->setObjectName(QStringLiteral("ActChart"));
  // With the other ways of taking the whole table away, after 打印….
  QMenu* menu = actions_->Menu();
  const QList<QAction*> items = menu->actions();
  const qsizetype print = items.indexOf(actions_->ActPrint);
  if (print >= 0 && print + 1 < items.size())
    menu->insertAction(items.at(print + 1), ActChart);
  else
    menu->addAction(ActChart);
  connect(ActChart, &QAction::triggered, this, [this] { platform::Guarded([this] { Open(); }); });
  connect(menu, &QMenu::aboutToShow, this,
          [this] { platform::Guarded([this] { ActChart->setEnabled(source_().Charted()); }); });
  connect(view_->model(), &QAbstractItemModel::modelReset, this,
          [this] { platform::Guarded([this] { Update(); }); });

  // The first page of the table's PDF and print: the charts under the totals.
  actions_->AmendDocuments([this](ScheduleDocument& document) {
    const ChartInput input = source_();
    if (!input.Charted()) return;
    auto data = std::make_shared<const ChartData>(SampleChart(input));
    document.paintFigure = [data](QPainter& painter, const QRectF& area) {
      PaintCharts(painter, area, *data, kPageCharts, true);
    };
  });
  Update();
}

TFrmChart* ChartEntry::Window() const { return window_.data(); }

void ChartEntry::Update() {
  const ChartInput input = source_();
  ActChart->setEnabled(input.Charted());
  if (window_) {
    window_->SetFileStem(FileStem());
    window_->ShowLoan(input);
  }
}

QString ChartEntry::FileStem() const {
  return QFileInfo(actions_->SuggestedPath(QStringLiteral("png"))).completeBaseName() +
         QStringLiteral("_图表");
}

void ChartEntry::Open() {
  const ChartInput input = source_();
  if (!input.Charted()) return;
  if (!window_) {
    window_ = new TFrmChart(view_->window());
    window_->setAttribute(Qt::WA_DeleteOnClose);
  }
  window_->SetFileStem(FileStem());
  window_->ShowLoan(input);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace jorvane::calc
