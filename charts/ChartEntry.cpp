#include "charts/ChartEntry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include <utility>

#include "charts/ChartSamples.h"
#include "charts/LoanCharts.h"
#include "charts/UFrmChart.h"
#include "platform/ErrorHandler.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleActions.h"

namespace jorvane::charts {

namespace {

// The density that the charts' fonts and lines are sized for.
constexpr double kScreenDpi = 96;

}  // namespace

ChartEntry::ChartEntry(QAbstractItemView* view, schedule::ScheduleActions* actions, Source source)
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
  actions_->AmendDocuments([this](schedule::ScheduleDocument& document) {
    ChartInput input = source_();
    if (!input.Charted()) return;
    // Sampled when the first page is painted: the table's other actions
    // describe it too, and need no charts.
    document.paintFigure = [input = std::move(input)](QPainter& painter, const QRectF& area) {
      // Laid out in the screen's pixels of the band's own size, so that the
      // fonts' points are the page's points, and drawn on the page itself:
      // its text stays text at the page's resolution.
      const double perPixel = painter.device()->logicalDpiX() / kScreenDpi;
      painter.setRenderHint(QPainter::Antialiasing);
      PaintCharts(painter, area, SampleChart(input), area.size() / perPixel, true);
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
    // Opened over its table; from then on where the user puts it.
    platform::PlaceOver(window_, view_);
  }
  window_->SetFileStem(FileStem());
  window_->ShowLoan(input);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace jorvane::charts

#include "moc_ChartEntry.cpp"
