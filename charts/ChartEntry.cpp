#include "charts/ChartEntry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <utility>

#include "charts/ChartSamples.h"
#include "charts/LoanCharts.h"
#include "charts/UFrmChart.h"
#include "platform/ErrorHandler.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleActions.h"

namespace jorvane::calc {

namespace {

// The charts' layout on a page, in logical pixels: the proportions of the
// band kept for them (180 x 80 mm), at about 4 logical pixels a millimetre.
const QSizeF kPageCharts(720, 320);
// Device pixels a logical pixel of the page's picture: about 400 dpi.
constexpr double kPageScale = 4;

}  // namespace

ChartEntry::ChartEntry(QAbstractItemView* view, ScheduleActions* actions, Source source)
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
    ChartInput input = source_();
    if (!input.Charted()) return;
    // Sampled when the first page is painted: the table's other actions
    // describe it too, and need no charts.
    document.paintFigure = [input = std::move(input)](QPainter& painter, const QRectF& area) {
      // A picture of its own, so that the pages are the same on every
      // device: text drawn under a page's scale lands a hair apart at each
      // resolution, and a printer's pages would not read as the PDF's.
      QImage image((kPageCharts * kPageScale).toSize(), QImage::Format_RGB32);
      image.setDevicePixelRatio(kPageScale);
      image.fill(Qt::white);
      {
        QPainter picture(&image);
        picture.setRenderHint(QPainter::Antialiasing);
        PaintCharts(picture, QRectF(QPointF(0, 0), kPageCharts), SampleChart(input), kPageCharts, true);
      }
      // Kept whole (Qt would write it as JPEG), so its colours are the charts' own.
      painter.setRenderHint(QPainter::LosslessImageRendering);
      painter.drawImage(area, image);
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

}  // namespace jorvane::calc

#include "moc_ChartEntry.cpp"
