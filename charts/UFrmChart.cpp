#include "charts/UFrmChart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChart>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "charts/ChartSampleModel.h"
#include "charts/ChartView.h"
#include "charts/LoanCharts.h"
#include "platform/ErrorHandler.h"
#include "platform/RegionalSettings.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"
#include "schedule/RowTexts.h"
#include "schedule/ViewText.h"

using jorvane::charts::ChartData;
using jorvane::charts::ChartInput;
using jorvane::charts::ChartKind;
using jorvane::charts::ChartRow;
using jorvane::charts::ChartView;
using jorvane::platform::Guarded;

namespace {

const QString kNoSchedule = QStringLiteral("表中没有还款计划。请先计算，再看图表。");

// A PNG has twice the screen's pixel density.
constexpr double kPictureDensity = 2;

// A window of its own for a screen reader (a frame over AT-SPI, as the main
// window is); Qt takes a plain widget for a part of another window.
QAccessibleInterface* ChartWindowAccessible(const QString& key, QObject* object) {
  if (key == QLatin1String("TFrmChart") && object != nullptr && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

TFrmChart::TFrmChart(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Before the window exists: a screen reader may ask about it at once.
  static const bool installed = [] {
    QAccessible::installFactory(ChartWindowAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  setObjectName(QStringLiteral("FrmChart"));
  setWindowTitle(QStringLiteral("还款图表"));
  setAccessibleName(QStringLiteral("还款图表"));
  resize(900, 680);

  LblSummary = new QLabel(this);
  LblSummary->setObjectName(QStringLiteral("LblSummary"));
  LblSummary->setWordWrap(true);
  LblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  chartsPage_ = new QWidget(Tabs);
  chartsPage_->setObjectName(QStringLiteral("ChartsPage"));
  auto* grid = new QGridLayout(chartsPage_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  const auto makeView = [this](const char* name, const QString& title) {
    auto* view = new ChartView(chartsPage_);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(title);
    view->setMinimumSize(160, 120);
    connect(view, &ChartView::Pointed, this, &TFrmChart::ShowPointed);
    return view;
  };
  ChartRemaining = makeView("ChartRemaining", QStringLiteral("剩余本金"));
  ChartPayments = makeView("ChartPayments", QStringLiteral("每期还款构成"));
  ChartShare = makeView("ChartShare", QStringLiteral("本息比例"));
  grid->addWidget(ChartRemaining, 0, 0, 1, 2);
  grid->addWidget(ChartPayments, 1, 0);
  grid->addWidget(ChartShare, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  Tabs->addTab(chartsPage_, QStringLiteral("图表"));

  samples_ = new jorvane::charts::ChartSampleModel(this);
  TblSamples = new QTableView(Tabs);
  TblSamples->setObjectName(QStringLiteral("TblSamples"));
  TblSamples->setAccessibleName(QStringLiteral("图表数据"));
  TblSamples->setModel(samples_);
  TblSamples->setSelectionBehavior(QAbstractItemView::SelectRows);
  TblSamples->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TblSamples->verticalHeader()->hide();
  TblSamples->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Tabs->addTab(TblSamples, QStringLiteral("数据"));

  LblPointed = new QLabel(this);
  LblPointed->setObjectName(QStringLiteral("LblPointed"));
  LblPointed->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Its words never widen the window; the tool tip holds them all.
  LblPointed->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  BtnSavePicture = new QPushButton(QStringLiteral("保存图片…"), this);
  BtnSavePicture->setObjectName(QStringLiteral("BtnSavePicture"));
  BtnClose = new QPushButton(QStringLiteral("关闭"), this);
  BtnClose->setObjectName(QStringLiteral("BtnClose"));
  connect(BtnSavePicture, &QPushButton::clicked, this, &TFrmChart::BtnSavePictureClick);
  connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LblPointed, 1);
  buttons->addWidget(BtnSavePicture);
  buttons->addWidget(BtnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LblSummary);
  layout->addWidget(Tabs, 1);
  layout->addLayout(buttons);
  ShowLoan({});
}

TFrmChart::~TFrmChart() = default;

void TFrmChart::ShowLoan(const ChartInput& input) {
  if (!input.Charted()) {
    data_.reset();
    before_.reset();
  } else {
    data_ = jorvane::charts::SampleChart(input);
    before_ = data_->hasBefore ? input.before : std::nullopt;
  }
  const char16_t sep = jorvane::platform::DecimalSeparator();
  const QString description = data_ ? data_->Description(sep) : kNoSchedule;
  setAccessibleDescription(description);
  LblSummary->setText(description);
  // Room for the loan before the change too, kept while pointing, so that
  // the charts do not move under the pointer: two lines as the label lays
  // them out.
  LblPointed->setMinimumHeight(0);
  if (before_) {
    LblPointed->setText(QStringLiteral("期\n期"));
    LblPointed->setMinimumHeight(LblPointed->sizeHint().height());
  }
  LblPointed->clear();
  BtnSavePicture->setEnabled(data_.has_value());
  samples_->SetRows(data_ ? data_->samples : std::vector<ChartRow>{});
  static const ChartData kEmpty;
  const ChartData& shown = data_ ? *data_ : kEmpty;
  const std::int32_t axisLast = std::max(shown.lastMonth, shown.beforeLastMonth);
  ChartRemaining->SetChart(MakeChart(ChartKind::Remaining, shown).release(), &shown.samples, axisLast);
  ChartPayments->SetChart(MakeChart(ChartKind::Payments, shown).release(), &shown.samples, axisLast);
  ChartShare->SetChart(MakeChart(ChartKind::Share, shown).release(), nullptr, axisLast);
  for (ChartView* view : {ChartRemaining, ChartPayments, ChartShare})
    view->setAccessibleDescription(data_ ? description : kNoSchedule);
  // The ring names its slices when pointed at.
  for (QAbstractSeries* series : ChartShare->chart()->series()) {
    if (auto* ring = qobject_cast<QPieSeries*>(series)) {
      connect(ring, &QPieSeries::hovered, this, [this](QPieSlice* slice, bool state) {
        slice->setExploded(state);
        if (state) LblPointed->setText(slice->label());
      });
    }
  }
}

QSize TFrmChart::PictureSize() const {
  return chartsPage_->isVisible() ? chartsPage_->size() : QSize(880, 560);
}

void TFrmChart::ShowPointed(const ChartRow& row, const QPoint& global) {
  const char16_t sep = jorvane::platform::DecimalSeparator();
  const auto named = [sep](const ChartRow& r) {
    const QStringList cells = jorvane::charts::ChartSampleModel::Cells(r, sep);
    QStringList parts;
    for (int c = 0; c < jorvane::schedule::kRowCells; ++c)
      parts << jorvane::schedule::ViewText(jorvane::schedule::kColumnCaptions[c]) + u' ' + cells.at(c);
    return parts;
  };
  const QStringList after = named(row);
  if (!before_ || row.month > before_->lastMonth) {
    LblPointed->setText(after.join(QStringLiteral("　")));
    QToolTip::showText(global, after.join(u'\n'), this);
    return;
  }
  // The same month of the loan without the change, as its own table shows it.
  const QStringList before = named(before_->Row(row.month));
  LblPointed->setText(QStringLiteral("调整后：") + after.join(QStringLiteral("　")) +
                      QStringLiteral("\n调整前：") + before.join(QStringLiteral("　")));
  QStringList tip{after.front()};
  for (int c = 1; c < jorvane::schedule::kRowCells; ++c)
    tip << after.at(c) + QStringLiteral("（调整前 ") + before.at(c).section(u' ', 1) + QStringLiteral("）");
  QToolTip::showText(global, tip.join(u'\n'), this);
}

void TFrmChart::keyPressEvent(QKeyEvent* event) {
  // As every other window of ours: Esc closes it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TFrmChart::SavePicture(const QString& path) {
  if (!data_) {
    jorvane::platform::ShowFailure(kNoSchedule);
    return false;
  }
  const QString failure =
      jorvane::charts::SavePicture(path, *data_, PictureSize(), kPictureDensity * devicePixelRatioF());
  if (failure.isEmpty()) return true;
  jorvane::platform::ShowFailure(failure);
  return false;
}

void TFrmChart::BtnSavePictureClick() {
  Guarded([this] {
    QFileDialog dialog(this, QStringLiteral("保存图片"));
    dialog.setObjectName(QStringLiteral("ExportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("SVG 图片 (*.svg)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
      dialog.setDefaultSuffix(filter.contains(QLatin1String("svg")) ? QStringLiteral("svg")
                                                                    : QStringLiteral("png"));
    });
    dialog.setDirectory(jorvane::platform::SaveFolder());
    dialog.selectFile((fileStem_.isEmpty() ? QStringLiteral("还款图表") : fileStem_) +
                      QStringLiteral(".png"));
    jorvane::platform::PlaceOver(&dialog, this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SavePicture(dialog.selectedFiles().first());
  });
}

#include "moc_UFrmChart.cpp"
