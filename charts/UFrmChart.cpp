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

#include <utility>

#include "charts/ChartSampleModel.h"
#include "charts/ChartView.h"
#include "charts/LoanCharts.h"
#include "platform/ErrorHandler.h"
#include "platform/RegionalSettings.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"
#include "schedule/RowTexts.h"
#include "schedule/ViewText.h"

namespace jorvane::charts {

using platform::Guarded;

namespace {

const QString kNoSchedule = QStringLiteral("表中没有还款计划。请先计算，再看图表。");

// A PNG has twice the screen's pixel density.
constexpr double kPictureDensity = 2;

// A window of its own for a screen reader (a frame over AT-SPI, as the main
// window is); Qt takes a plain widget for a part of another window.
QAccessibleInterface* ChartWindowAccessible(const QString& key, QObject* object) {
  if (key == QLatin1String(TFrmChart::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

// Each control is named once, where it is made: tests and a screen reader's
// tools find it by that name, the window's code by its member.
template <typename Control, typename... Args>
Control* Named(const char* name, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)...);
  control->setObjectName(QLatin1String(name));
  return control;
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

  // Made in their tab order, each named where it is made.
  summary_ = Named<QLabel>("LblSummary", this);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  tabs_ = Named<QTabWidget>("Tabs", this);
  chartsPage_ = Named<QWidget>("ChartsPage", tabs_);
  const auto makeView = [this](const char* name, const QString& title) {
    auto* view = Named<ChartView>(name, chartsPage_);
    view->setAccessibleName(title);
    view->setMinimumSize(160, 120);
    connect(view, &ChartView::Pointed, this, &TFrmChart::ShowPointed);
    return view;
  };
  remainingChart_ = makeView("ChartRemaining", QStringLiteral("剩余本金"));
  paymentsChart_ = makeView("ChartPayments", QStringLiteral("每期还款构成"));
  shareChart_ = makeView("ChartShare", QStringLiteral("本息比例"));
  tabs_->addTab(chartsPage_, QStringLiteral("图表"));

  samples_ = new ChartSampleModel(this);
  samplesTable_ = Named<QTableView>("TblSamples", tabs_);
  samplesTable_->setAccessibleName(QStringLiteral("图表数据"));
  samplesTable_->setModel(samples_);
  samplesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  samplesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  samplesTable_->verticalHeader()->hide();
  samplesTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  tabs_->addTab(samplesTable_, QStringLiteral("数据"));

  pointedLine_ = Named<QLabel>("LblPointed", this);
  pointedLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Its words never widen the window; the tool tip holds them all.
  pointedLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  saveButton_ = Named<QPushButton>("BtnSavePicture", QStringLiteral("保存图片…"), this);
  auto* closeButton = Named<QPushButton>("BtnClose", QStringLiteral("关闭"), this);
  connect(saveButton_, &QPushButton::clicked, this, &TFrmChart::BtnSavePictureClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

  // The remaining principal over the window's width, the payments and the
  // ring side by side under it.
  auto* charts = new QGridLayout(chartsPage_);
  charts->setContentsMargins(0, 0, 0, 0);
  charts->setSpacing(0);
  charts->addWidget(remainingChart_, 0, 0, 1, 2);
  charts->addWidget(paymentsChart_, 1, 0);
  charts->addWidget(shareChart_, 1, 1);
  charts->setColumnStretch(0, 1);
  charts->setColumnStretch(1, 1);

  // The pointed month has a line of the window's width to itself, over the
  // buttons: a row with its amounts in the billions shows whole.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(tabs_, 1);
  layout->addWidget(pointedLine_);
  layout->addLayout(buttons);
  ShowLoan({});
}

TFrmChart::~TFrmChart() = default;

void TFrmChart::ShowLoan(const ChartInput& input) {
  if (!input.Charted()) {
    data_.reset();
    before_.reset();
  } else {
    data_ = SampleChart(input);
    before_ = data_->hasBefore ? input.before : std::nullopt;
  }
  const char16_t sep = jorvane::platform::DecimalSeparator();
  const QString description = data_ ? data_->Description(sep) : kNoSchedule;
  setAccessibleDescription(description);
  summary_->setText(description);
  // Room for a month's line, and for the loan before the change too, kept
  // while nothing is pointed at, so that the charts do not move under the
  // pointer: its lines as the label lays them out.
  pointedLine_->setMinimumHeight(0);
  pointedLine_->setText(before_ ? QStringLiteral("期\n期") : QStringLiteral("期"));
  pointedLine_->setMinimumHeight(pointedLine_->sizeHint().height());
  pointedLine_->clear();
  saveButton_->setEnabled(data_.has_value());
  samples_->SetRows(data_ ? data_->samples : std::vector<ChartRow>{});
  static const ChartData kEmpty;
  const ChartData& shown = data_ ? *data_ : kEmpty;
  const std::int32_t axisLast = std::max(shown.lastMonth, shown.beforeLastMonth);
  remainingChart_->SetChart(MakeChart(ChartKind::Remaining, shown).release(), &shown.samples, axisLast,
                            shown.yearOfMonthZero);
  paymentsChart_->SetChart(MakeChart(ChartKind::Payments, shown).release(), &shown.samples, axisLast,
                           shown.yearOfMonthZero);
  shareChart_->SetChart(MakeChart(ChartKind::Share, shown).release(), nullptr, axisLast);
  for (ChartView* view : {remainingChart_, paymentsChart_, shareChart_})
    view->setAccessibleDescription(data_ ? description : kNoSchedule);
  // The ring names its slices when pointed at.
  for (QAbstractSeries* series : shareChart_->chart()->series()) {
    if (auto* ring = qobject_cast<QPieSeries*>(series)) {
      connect(ring, &QPieSeries::hovered, this, [this](QPieSlice* slice, bool state) {
        slice->setExploded(state);
        if (state) pointedLine_->setText(slice->label());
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
    const QStringList cells = ChartSampleModel::Cells(r, sep);
    QStringList parts;
    for (int c = 0; c < jorvane::schedule::kRowCells; ++c)
      parts << jorvane::schedule::ViewText(jorvane::schedule::kColumnCaptions[c]) + u' ' + cells.at(c);
    return parts;
  };
  const QStringList after = named(row);
  if (!before_ || row.month > before_->lastMonth) {
    pointedLine_->setText(after.join(QStringLiteral("　")));
    QToolTip::showText(global, after.join(u'\n'), this);
    return;
  }
  // The same month of the loan without the change, as its own table shows it.
  const QStringList before = named(before_->Row(row.month));
  pointedLine_->setText(QStringLiteral("调整后：") + after.join(QStringLiteral("　")) +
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
    platform::ShowFailure(kNoSchedule);
    return false;
  }
  const QString failure =
      charts::SavePicture(path, *data_, PictureSize(), kPictureDensity * devicePixelRatioF());
  if (failure.isEmpty()) return true;
  platform::ShowFailure(failure);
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

}  // namespace jorvane::charts

#include "moc_UFrmChart.cpp"
