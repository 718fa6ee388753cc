#pragma once
// One chart on screen: a Qt Charts view that tells which sample the pointer
// is over. The horizontal position is turned back into a month and the
// nearest sample's row is reported; the ring reports nothing (its slices
// name themselves).

#include <QChartView>

#include <optional>

#include <vector>

#include "charts/ChartLoan.h"

namespace jorvane::charts {

class ChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  // Shows `chart` (the view owns it) over the months of `samples` (the rows
  // the chart was drawn from, kept by the caller while it is shown);
  // `lastMonth` places them on the axis as the chart does.
  void SetChart(QChart* chart, const std::vector<ChartRow>* samples, std::int32_t lastMonth,
                std::optional<double> yearOfMonthZero = std::nullopt);

  // The sample nearest to the month at `position` (viewport pixels); none
  // outside the plot area or without samples.
  const ChartRow* SampleAt(const QPointF& position) const;

 signals:
  void Pointed(const jorvane::charts::ChartRow& row, const QPoint& global);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const std::vector<ChartRow>* samples_ = nullptr;
  std::int32_t lastMonth_ = 0;
  std::optional<double> yearOfMonthZero_;
};

}  // namespace jorvane::charts
