#include "charts/LoanCharts.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QByteArray>
#include <QChart>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

#include "platform/RegionalSettings.h"
#include "schedule/ExportFile.h"

namespace jorvane::charts {

namespace {

constexpr std::int32_t kMonthsAxisLimit = 60;

QColor Colour(QRgb rgb) { return QColor::fromRgba(rgb); }

// A filled area under `upper` (above `lower` when given), outlined in its
// own colour so that its whole surface is that colour.
QAreaSeries* Area(const QString& name, QRgb rgb, const QList<QPointF>& upper, const QList<QPointF>* lower) {
  auto* top = new QLineSeries;
  top->replace(upper);
  QLineSeries* bottom = nullptr;
  if (lower != nullptr) {
    bottom = new QLineSeries;
    bottom->replace(*lower);
  }
  auto* area = new QAreaSeries(top, bottom);
  // The area does not own its lines: they go with it.
  top->setParent(area);
  if (bottom != nullptr) bottom->setParent(area);
  area->setName(name);
  area->setColor(Colour(rgb));
  area->setBorderColor(Colour(rgb));
  QPen pen(Colour(rgb));
  pen.setWidthF(1);
  area->setPen(pen);
  return area;
}

void Style(QChart& chart, const QString& title, bool small) {
  chart.setTitle(title);
  QFont font = chart.titleFont();
  font.setPointSizeF(small ? 8 : 11);
  font.setBold(true);
  chart.setTitleFont(font);
  chart.setDropShadowEnabled(false);
  chart.setBackgroundRoundness(0);
  chart.setMargins(QMargins(4, 4, 4, 4));
  chart.setAnimationOptions(QChart::NoAnimation);
  QFont legend = chart.legend()->font();
  legend.setPointSizeF(small ? 6.5 : 9);
  chart.legend()->setFont(legend);
  // A page's band is low: there the legends go beside the plots.
  chart.legend()->setAlignment(small ? Qt::AlignRight : Qt::AlignBottom);
  // Axis numbers with the regional separator and no grouping, as every
  // other number of ours.
  const QString sep{QChar(platform::DecimalSeparator())};
  QLocale locale = QLocale::system();
  if (locale.decimalPoint() != sep)
    locale = sep == QLatin1String(",") ? QLocale(QLocale::German) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  chart.setLocale(locale);
  chart.setLocalizeNumbers(true);
}

// Beside a plot a legend has at most 0.4 of its chart's width (Qt's rule):
// on a page the longer names go on two lines, after their first clause.
void BreakNames(QChart& chart) {
  for (QLegendMarker* marker : chart.legend()->markers()) {
    QString label = marker->label().toHtmlEscaped();
    label.replace(QStringLiteral("，"), QStringLiteral("，<br>"));
    label.replace(QStringLiteral("期起"), QStringLiteral("期起<br>"));
    marker->setLabel(label);
  }
}

// The unit of an amount axis: yuan while its numbers stay short, 万元 from
// 10^6 yuan, 亿元 from 10^10.
struct AmountUnit {
  double yuan;
  QString title;
};
AmountUnit UnitOf(double max) {
  if (max >= 1e10) return {1e8, QStringLiteral("金额（亿元）")};
  if (max >= 1e6) return {1e4, QStringLiteral("金额（万元）")};
  return {1, QStringLiteral("金额（元）")};
}

QValueAxis* Axis(const QString& title, double max, bool small, const char* format, double min = 0) {
  auto* axis = new QValueAxis;
  axis->setRange(min, max > min ? max : min + 1);
  axis->setTitleText(title);
  axis->setLabelFormat(QLatin1String(format));
  axis->applyNiceNumbers();
  QFont font = axis->labelsFont();
  font.setPointSizeF(small ? 6 : 8);
  axis->setLabelsFont(font);
  axis->setTitleFont(font);
  return axis;
}

// `yMax` in the unit's numbers.
void AttachAxes(QChart& chart, const ChartData& data, const AmountUnit& unit, double yMax, bool small) {
  const std::int32_t last = std::max(data.lastMonth, data.beforeLastMonth);
  const bool years = CountsYears(last);
  const double xMax = MonthPosition(last, last, data.yearOfMonthZero);
  auto* x = data.yearOfMonthZero
                ? Axis(QStringLiteral("年"), xMax, small, last < 36 ? "%.1f" : "%.0f", *data.yearOfMonthZero)
                : Axis(years ? QStringLiteral("年") : QStringLiteral("期"), xMax, small,
                       years && xMax < 10 ? "%.1f" : "%.0f");
  auto* y = Axis(unit.title, yMax, small, yMax >= 1e7 ? "%.3g" : "%.0f");
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart.series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

QList<QPointF> RemainingLine(const std::vector<ChartRow>& rows, const numeric::AmountCents& principal,
                             std::int32_t axisLast, const AmountUnit& unit,
                             std::optional<double> yearOfMonthZero) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(rows.size()) + 1);
  points.append({MonthPosition(0, axisLast, yearOfMonthZero), Yuan(principal) / unit.yuan});
  for (const ChartRow& r : rows)
    points.append({MonthPosition(r.month, axisLast, yearOfMonthZero), Yuan(r.remaining) / unit.yuan});
  return points;
}

// Markers on the remaining principal at the events' months, named as one.
void AddMarks(QChart& chart, const ChartData& data, const std::vector<ChartEvent>& events,
              const QString& name, QRgb colour, QScatterSeries::MarkerShape shape, bool small,
              std::int32_t last, const AmountUnit& unit) {
  auto* marks = new QScatterSeries;
  marks->setName(name);
  marks->setColor(Colour(colour));
  marks->setBorderColor(Colour(colour));
  marks->setMarkerShape(shape);
  marks->setMarkerSize(small ? 5 : 9);
  QList<QPointF> at;
  for (const ChartEvent& e : events) {
    const auto row = std::lower_bound(data.samples.begin(), data.samples.end(), e.month,
                                      [](const ChartRow& r, std::int32_t m) { return r.month < m; });
    if (row != data.samples.end() && row->month == e.month)
      at.append({MonthPosition(e.month, last, data.yearOfMonthZero), Yuan(row->remaining) / unit.yuan});
  }
  marks->replace(at);
  chart.addSeries(marks);
  // The plot cuts what passes its edge, and an event soon after the start
  // (or near the end) lies on it: such a marker is drawn moved in by its
  // radius, whole, wherever the chart is laid out.
  QChart* owner = &chart;
  QObject::connect(owner, &QChart::plotAreaChanged, marks, [owner, marks, at](const QRectF& plot) {
    const double inset = marks->markerSize() / 2 + marks->pen().widthF();
    if (plot.width() <= 2 * inset || plot.height() <= 2 * inset) return;
    QList<QPointF> drawn;
    for (const QPointF& point : at) {
      const QPointF p = owner->mapToPosition(point, marks);
      const QPointF inside(std::clamp(p.x(), plot.left() + inset, plot.right() - inset),
                           std::clamp(p.y(), plot.top() + inset, plot.bottom() - inset));
      drawn.append(inside == p ? point : owner->mapToValue(inside, marks));
    }
    marks->replace(drawn);
  });
}

std::unique_ptr<QChart> RemainingChart(const ChartData& data, bool small) {
  auto chart = std::make_unique<QChart>();
  Style(*chart, QStringLiteral("剩余本金"), small);
  const std::int32_t last = std::max(data.lastMonth, data.beforeLastMonth);
  const AmountUnit unit = UnitOf(Yuan(data.principal));
  if (data.hasBefore) {
    chart->addSeries(Area(QStringLiteral("调整前"), kBeforeColour,
                          RemainingLine(data.beforeSamples, data.principal, last, unit, data.yearOfMonthZero),
                          nullptr));
  }
  chart->addSeries(
      Area(data.hasBefore ? QStringLiteral("调整后") : QStringLiteral("剩余本金"), kRemainingColour,
           RemainingLine(data.samples, data.principal, last, unit, data.yearOfMonthZero), nullptr));
  // The changes in one series, each date marked (截至) in one of its own.
  std::vector<ChartEvent> changes;
  std::vector<ChartEvent> dates;
  for (const ChartEvent& e : data.events) (e.mark ? dates : changes).push_back(e);
  if (!changes.empty()) {
    AddMarks(*chart, data, changes,
             changes.size() == 1 ? changes.front().text : QStringLiteral("调整 %1 处").arg(changes.size()),
             kEventColour, QScatterSeries::MarkerShapeCircle, small, last, unit);
  }
  for (const ChartEvent& e : dates) {
    AddMarks(*chart, data, {e}, e.text, kMarkColour, QScatterSeries::MarkerShapeRectangle, small, last, unit);
  }
  AttachAxes(*chart, data, unit, Yuan(data.principal) / unit.yuan, small);
  if (small) BreakNames(*chart);
  return chart;
}

std::unique_ptr<QChart> PaymentsChart(const ChartData& data, bool small) {
  auto chart = std::make_unique<QChart>();
  Style(*chart, QStringLiteral("每期还款构成"), small);
  const std::int32_t last = std::max(data.lastMonth, data.beforeLastMonth);
  QList<QPointF> interest, total;
  interest.reserve(static_cast<qsizetype>(data.samples.size()));
  total.reserve(static_cast<qsizetype>(data.samples.size()));
  double top = 0;
  for (const ChartRow& r : data.samples) top = std::max(top, Yuan(r.interest) + Yuan(r.principal));
  const AmountUnit unit = UnitOf(top);
  top /= unit.yuan;
  for (const ChartRow& r : data.samples) {
    const double x = MonthPosition(r.month, last, data.yearOfMonthZero), i = Yuan(r.interest);
    interest.append({x, i / unit.yuan});
    total.append({x, (i + Yuan(r.principal)) / unit.yuan});
  }
  chart->addSeries(Area(QStringLiteral("利息"), kInterestColour, interest, nullptr));
  chart->addSeries(Area(QStringLiteral("本金"), kPrincipalColour, total, &interest));
  if (data.crossover) {
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("第 %1 期起本金多于利息").arg(*data.crossover));
    QPen pen(Colour(kCrossoverColour));
    pen.setWidthF(small ? 1 : 2);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    const double x = MonthPosition(*data.crossover, last, data.yearOfMonthZero);
    line->append(x, 0);
    line->append(x, top);
    chart->addSeries(line);
  }
  AttachAxes(*chart, data, unit, top, small);
  if (small) BreakNames(*chart);
  return chart;
}

std::unique_ptr<QChart> ShareChart(const ChartData& data, bool small) {
  auto chart = std::make_unique<QChart>();
  Style(*chart, QStringLiteral("本息比例"), small);
  chart->legend()->setAlignment(Qt::AlignBottom);
  const char16_t sep = platform::DecimalSeparator();
  const double share = data.InterestShare();
  const auto percent = [sep](double s) {
    return QString::number(100 * s, 'f', 1).replace(u'.', QChar(sep)) + u'%';
  };
  auto* ring = new QPieSeries;
  ring->setHoleSize(0.5);
  ring->setPieSize(0.85);
  QPieSlice* principal = ring->append(
      QStringLiteral("本金 %1 元（%2）").arg(AmountString(data.principal, sep), percent(1 - share)),
      Yuan(data.principal));
  QPieSlice* interest =
      ring->append(QStringLiteral("利息 %1 元（%2）").arg(AmountString(data.interest, sep), percent(share)),
                   Yuan(data.interest));
  for (auto [slice, rgb] : {std::pair{principal, kPrincipalColour}, std::pair{interest, kInterestColour}}) {
    slice->setColor(Colour(rgb));
    slice->setBorderColor(Colour(rgb));
  }
  chart->addSeries(ring);
  // Side by side under the ring, each slice's name has half its width: the
  // amount on one line, the share on the next (the slices keep their words
  // in one line, for the window's pointed line).
  for (QLegendMarker* marker : chart->legend()->markers(ring)) {
    QString label = marker->label().toHtmlEscaped();
    label.replace(QStringLiteral("元（"), QStringLiteral("元<br>（"));
    marker->setLabel(label);
  }
  return chart;
}

}  // namespace

bool CountsYears(std::int32_t lastMonth) { return lastMonth > kMonthsAxisLimit; }

double MonthPosition(std::int32_t month, std::int32_t lastMonth) {
  return CountsYears(lastMonth) ? month / 12.0 : month;
}

double MonthPosition(std::int32_t month, std::int32_t lastMonth, std::optional<double> yearOfMonthZero) {
  return yearOfMonthZero ? *yearOfMonthZero + month / 12.0 : MonthPosition(month, lastMonth);
}

std::unique_ptr<QChart> MakeChart(ChartKind kind, const ChartData& data, bool small) {
  switch (kind) {
    case ChartKind::Remaining: return RemainingChart(data, small);
    case ChartKind::Payments: return PaymentsChart(data, small);
    case ChartKind::Share: break;
  }
  return ShareChart(data, small);
}

QRectF ChartArea(ChartKind kind, const QSizeF& size) {
  const double half = size.height() / 2;
  switch (kind) {
    case ChartKind::Remaining: return {0, 0, size.width(), half};
    case ChartKind::Payments: return {0, half, size.width() / 2, size.height() - half};
    case ChartKind::Share: break;
  }
  return {size.width() / 2, half, size.width() / 2, size.height() - half};
}

void PaintCharts(QPainter& painter, const QRectF& target, const ChartData& data, const QSizeF& logical,
                 bool small) {
  QGraphicsScene scene(QRectF(QPointF(0, 0), logical));
  scene.setBackgroundBrush(Qt::white);
  for (const ChartKind kind : {ChartKind::Remaining, ChartKind::Payments, ChartKind::Share}) {
    QChart* chart = MakeChart(kind, data, small).release();  // the scene owns it
    scene.addItem(chart);
    chart->setGeometry(ChartArea(kind, logical));
  }
  scene.render(&painter, target, scene.sceneRect());
}

QString SavePicture(const QString& path, const ChartData& data, const QSize& logical, double scale) {
  schedule::ExportFile file(path);
  if (!file.Open()) return file.Failure();
  bool written = false;
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(logical);
    svg.setViewBox(QRect(QPoint(0, 0), logical));
    svg.setTitle(QStringLiteral("还款图表"));
    QPainter painter;
    if (painter.begin(&svg)) {
      PaintCharts(painter, QRectF(QPointF(0, 0), QSizeF(logical)), data, QSizeF(logical));
      written = painter.end();
    }
  } else {
    QImage image(logical * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // The density the pixels stand for: the screen's 96 a inch, times scale.
    const int dotsPerMeter = qRound(96 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      PaintCharts(painter, QRectF(QPointF(0, 0), QSizeF(logical)), data, QSizeF(logical));
    }
    // Encoded in memory first: Qt's PNG writer loses its row buffer when the
    // device fails under it, and a full disk must cost nothing but the message.
    QByteArray png;
    QBuffer buffer(&png);
    written =
        buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && file.write(png) == png.size();
  }
  if (!written) {
    const QString failure = file.Failure();
    file.Cancel();
    return failure.isEmpty() ? QStringLiteral("无法保存文件“%1”。").arg(QDir::toNativeSeparators(path))
                             : failure;
  }
  if (!file.Commit()) return file.Failure();
  return {};
}

}  // namespace jorvane::charts
