#pragma once
// The chart window (还款图表) of one schedule table: the remaining principal,
// each month's interest and principal, and the share of interest, drawn
// from the core's rows (charts/LoanCharts.h); the samples behind them as a
// table under the five captions; and a button that saves the three charts
// as a picture. Not modal and resizable; its table's entry (ChartEntry)
// keeps one a table and shows it the table's loan again whenever the table
// is recalculated.
//
// Without seeing it: the window's accessible description says in words what
// the charts show (ChartData::Description), and the samples are the table
// "图表数据". Pointing at a chart shows that month's row as the table shows
// it, in the line under the charts and as a tool tip; with a change, the
// same month of the loan without it too. Esc closes the window.

#include <QWidget>

#include <optional>

#include "charts/ChartLoan.h"
#include "charts/ChartSamples.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace jorvane::charts {

class ChartSampleModel;
class ChartView;

class TFrmChart : public QWidget {
  Q_OBJECT

 public:
  // A top-level window over `owner` (its table's window).
  explicit TFrmChart(QWidget* owner = nullptr);
  ~TFrmChart() override;

  // Draws `input` (sampling it), or says that the table holds no schedule.
  void ShowLoan(const ChartInput& input);
  // What is drawn now; none while the table holds no schedule.
  const std::optional<ChartData>& Data() const { return data_; }

  // Writes the three charts to `path` (PNG or SVG by its ending) at the size
  // they have on screen, a PNG at twice the screen's pixel density. False
  // after telling the user why; the file is then as it was.
  bool SavePicture(const QString& path);
  // The name offered for the picture ("还款计划_50万_240期_图表"), without extension.
  void SetFileStem(const QString& stem) { fileStem_ = stem; }
  // The charts' size on screen, in logical pixels.
  QSize PictureSize() const;

  // Its controls are its own: others find them by their object names
  // (LblSummary, Tabs, ChartsPage, ChartRemaining, ChartPayments, ChartShare,
  // TblSamples, LblPointed, BtnSavePicture, BtnClose).

 public slots:
  void BtnSavePictureClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPointed(const ChartRow& row, const QPoint& global);

  QLabel* summary_;  // the charts in words, as a screen reader hears them
  QTabWidget* tabs_;
  QWidget* chartsPage_;  // the three charts, which a picture holds
  ChartView* remainingChart_;
  ChartView* paymentsChart_;
  ChartView* shareChart_;
  QTableView* samplesTable_;
  QLabel* pointedLine_;  // the month pointed at, under the charts
  QPushButton* saveButton_;
  ChartSampleModel* samples_;
  std::optional<ChartData> data_;
  std::optional<ChartLoan> before_;  // the loan without the change
  QString fileStem_;
};

}  // namespace jorvane::charts
