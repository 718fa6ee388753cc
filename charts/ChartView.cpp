#include "charts/ChartView.h"

#include <QChart>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "charts/LoanCharts.h"

namespace jorvane::charts {

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  setMouseTracking(true);
}

void ChartView::SetChart(QChart* chart, const std::vector<ChartRow>* samples, std::int32_t lastMonth,
                         std::optional<double> yearOfMonthZero) {
  QChart* old = this->chart();
  setChart(chart);
  delete old;  // a view owns its chart, but not one it gives up
  samples_ = samples;
  lastMonth_ = lastMonth;
  yearOfMonthZero_ = yearOfMonthZero;
}

const ChartRow* ChartView::SampleAt(const QPointF& position) const {
  if (samples_ == nullptr || samples_->empty() || chart()->series().isEmpty()) return nullptr;
  const QPointF scene = mapToScene(position.toPoint());
  const QPointF inChart = chart()->mapFromScene(scene);
  if (!chart()->plotArea().contains(inChart)) return nullptr;
  const double x = chart()->mapToValue(inChart, chart()->series().first()).x();
  const double month = yearOfMonthZero_ ? (x - *yearOfMonthZero_) * 12 : CountsYears(lastMonth_) ? x * 12 : x;
  const auto after = std::lower_bound(samples_->begin(), samples_->end(), month,
                                      [](const ChartRow& r, double m) { return r.month < m; });
  if (after == samples_->begin()) return &*after;
  if (after == samples_->end()) return &samples_->back();
  const auto before = after - 1;
  return std::fabs(after->month - month) < std::fabs(month - before->month) ? &*after : &*before;
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  if (const ChartRow* row = SampleAt(event->position()))
    emit Pointed(*row, event->globalPosition().toPoint());
}

}  // namespace jorvane::charts

#include "moc_ChartView.cpp"
