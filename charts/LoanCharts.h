#pragma once
// The three charts of a loan, drawn by Qt Charts from its samples
// (charts/ChartSamples.h):
//
//   剩余本金       the remaining principal as a filled area over the months
//                  (the loan without the change behind it, lighter), the
//                  events marked on it;
//   每期还款构成   each month's interest (below) and principal (above),
//                  stacked, and the first month from which the principal
//                  part is the larger, named in the legend;
//   本息比例       the total principal and interest as a ring, their amounts
//                  and shares in the legend.
//
// The horizontal axis counts months (期) up to 60 months and years (年)
// beyond, a dated loan's the calendar's years (2021, 2022, ...); the amount axes count yuan, 万元 from 10^6
// yuan and 亿元 from 10^10, the unit in their title ("金额（万元）"). Every number on them has the regional
// separator. An event's marker is drawn whole in the plot. Every series is one filled area, one path in a
// picture; each has a colour of its own (kColours), which the tests count on pictures and pages.
//
// The same charts fill the window, the saved pictures and the PDF's first
// page: PaintCharts lays them out in any rectangle, as the window does.

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

#include "charts/ChartSamples.h"

class QChart;
class QPainter;

namespace jorvane::charts {

// The series' colours.
inline constexpr QRgb kRemainingColour = 0xFF2B6CB0;  // the loan charted
inline constexpr QRgb kBeforeColour = 0xFFA9C4E4;     // without the change
inline constexpr QRgb kInterestColour = 0xFFDD6B20;
inline constexpr QRgb kPrincipalColour = 0xFF38A169;
inline constexpr QRgb kEventColour = 0xFFC53030;
inline constexpr QRgb kMarkColour = 0xFF1A202C;  // a date marked, not a change
inline constexpr QRgb kCrossoverColour = 0xFF553C9A;

enum class ChartKind { Remaining, Payments, Share };

// A chart of `data`, owned by the caller. `small` gives the fonts of a
// printed page's small pictures, and legends beside their plots.
std::unique_ptr<QChart> MakeChart(ChartKind kind, const ChartData& data, bool small = false);

// The horizontal position of a month: the month itself up to 60 months, its
// year (month / 12) beyond.
bool CountsYears(std::int32_t lastMonth);
double MonthPosition(std::int32_t month, std::int32_t lastMonth);
// A dated loan's month at its year on the calendar, yearOfMonthZero + m / 12;
// without a calendar, as above.
double MonthPosition(std::int32_t month, std::int32_t lastMonth, std::optional<double> yearOfMonthZero);

// Where each chart goes in an area of `size`: the remaining principal across
// the top half, the payments and the ring side by side below, half and half.
QRectF ChartArea(ChartKind kind, const QSizeF& size);

// Paints the three charts, laid out in `logical` pixels (the charts' fonts
// and lines are sized for that), scaled into `target` of `painter`.
void PaintCharts(QPainter& painter, const QRectF& target, const ChartData& data, const QSizeF& logical,
                 bool small = false);

// Writes the three charts to `path`: SVG when it ends in ".svg", else PNG at
// `scale` device pixels a logical pixel. Through the export's atomic file: a
// failure leaves the destination as it was and returns the export's message
// (empty on success).
QString SavePicture(const QString& path, const ChartData& data, const QSize& logical, double scale);

}  // namespace jorvane::charts
