/*
 * Paginates a schedule document and paints it on a paged device. LayOut must run before Paint: it
 * turns the printable size into rows per page and a page count, which stays 0 until then. Paint
 * walks the pages, and each page paints its opening (the first only), its share of the rows with
 * the grid, and the foot. Positions are kept in millimetres and become device pixels only when
 * something is drawn.
 */
#include "schedule/SchedulePages.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/RegionalSettings.h"
#include "schedule/RowTexts.h"
#include "schedule/ViewText.h"

namespace jorvane::schedule {

namespace {

// Heights in millimetres.
constexpr double kTitle = 10;
constexpr double kLine = 6;  // a line of inputs or totals
constexpr double kGap = 3;
constexpr double kHeader = 7;  // the table's header row
constexpr double kRow = 5.5;
constexpr double kFoot = 8;   // room for the page number
constexpr double kPad = 1.5;  // text from the cell's edge
constexpr double kMargin = 15;
constexpr double kFigure = 80;  // the first page's figure under the totals

// A rectangle given in millimetres, in device pixels (`unit` a millimetre).
QRectF Mm(double unit, double x, double y, double w, double h) {
  // Scales both directions by one unit, so the shapes keep their proportions.
  return QRectF(x * unit, y * unit, w * unit, h * unit);
}

Qt::Alignment ColumnAlignment(int column) {
  return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

QPageLayout SchedulePages::DefaultLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
}

// The document is kept by reference and must outlive this object. The separator is read once, so
// all pages agree even if the regional settings change during a long print.
SchedulePages::SchedulePages(const ScheduleDocument& document, const QFont& font)
    : document_(document), texts_(document.rows.Texts()), font_(font), sep_(platform::DecimalSeparator()) {}

double SchedulePages::HeadHeight() const {
  // Must add up to the same height that PaintOpening moves down by, or the first page's rows would
  // run into the foot or leave a gap. Four inputs and three totals without a figure give 10 + 3 +
  // 24 + 3 + 18 + 3 = 61 mm.
  return kTitle + kGap + document_.inputs.size() * kLine + kGap + document_.totals.size() * kLine + kGap +
         (document_.paintFigure ? kFigure + kGap : 0);
}

void SchedulePages::LayOut(double widthMm, double heightMm) {
  widthMm_ = widthMm;
  heightMm_ = heightMm;
  const double tableRoom = heightMm - kFoot - kHeader;
  // A printable height of 267 mm leaves 252 for rows, so 45 fit; below a heading of 61 mm 34 fit.
  // At least one row a page keeps the division below from dividing by zero, however small the
  // paper.
  pageRows_ = std::max(1, static_cast<int>(std::floor(tableRoom / kRow)));
  firstRows_ = std::max(1, static_cast<int>(std::floor((tableRoom - HeadHeight()) / kRow)));
  const std::int64_t rows = document_.rows.count;
  // Rounds the rest up to whole pages: 360 rows with 34 on the first page and 45 on the others
  // give 1 + (326 + 44) / 45 = 9. An empty table still gets one page.
  pages_ = rows <= firstRows_ ? 1 : 1 + static_cast<int>((rows - firstRows_ + pageRows_ - 1) / pageRows_);
}

bool SchedulePages::Paint(QPagedPaintDevice& device,
                          const std::function<bool(int done, int pages)>& progress) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double unit = device.logicalDpiY() / 25.4;  // device pixels a millimetre
  for (int page = 0; page < pages_; ++page) {
    // Asked before the page is started, so a stop leaves the device with just the pages already
    // painted.
    if (progress && !progress(page, pages_)) {
      painter.end();
      return false;
    }
    // The painter begins on a first page, so a new one is needed only from the second on.
    if (page > 0) device.newPage();
    PaintPage(painter, unit, page);
  }
  return painter.end();
}

QString SchedulePages::Text() const {
  QString text = document_.title;
  // Only the characters matter here, not the reading order, so the lines are joined without
  // separators.
  for (const QStringList* block : {&document_.inputs, &document_.totals}) text += block->join(QString());
  for (const std::u16string_view caption : texts_->Captions()) text += ViewText(caption);
  text += QStringLiteral("第 页 / 共 0123456789-") + QChar(sep_);
  return text;
}

void SchedulePages::PaintPage(QPainter& painter, double unit, int page) {
  // The first page opens with the heading and holds fewer rows.
  double y = 0;
  std::int64_t first = 0;
  std::int64_t count = firstRows_;
  if (page == 0) {
    y = PaintOpening(painter, unit);
  } else {
    // With 34 and 45 rows a page, page index 2 starts at row 34 + 45 = 79.
    first = firstRows_ + std::int64_t{page - 1} * pageRows_;
    count = pageRows_;
  }
  // The last page takes what is left: of 360 rows, index 8 starts at 349 and paints 11.
  count = std::min<std::int64_t>(count, document_.rows.count - first);
  PaintRows(painter, unit, y, first, count);

  painter.setPen(QPen(Qt::black));
  painter.setFont(Sized(9));
  painter.drawText(Mm(unit, 0, heightMm_ - kFoot, widthMm_, kFoot), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("第 %1 页 / 共 %2 页").arg(page + 1).arg(pages_));
}

double SchedulePages::PaintOpening(QPainter& painter, double unit) {
  double y = 0;
  painter.setPen(QPen(Qt::black));
  painter.setFont(Sized(16, true));
  painter.drawText(Mm(unit, 0, y, widthMm_, kTitle), Qt::AlignLeft | Qt::AlignVCenter, document_.title);
  y += kTitle + kGap;
  painter.setFont(Sized(10.5));
  for (const QStringList* block : {&document_.inputs, &document_.totals}) {
    for (const QString& line : *block) {
      painter.drawText(Mm(unit, 0, y, widthMm_, kLine), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += kLine;
    }
    y += kGap;
  }
  if (document_.paintFigure) {
    // Saved and restored so that pens, fonts or transforms set by the figure do not carry over to
    // the table.
    painter.save();
    document_.paintFigure(painter, Mm(unit, 0, y, widthMm_, kFigure));
    painter.restore();
    y += kFigure + kGap;
  }
  return y;
}

void SchedulePages::PaintRows(QPainter& painter, double unit, double top, std::int64_t first,
                              std::int64_t count) {
  // The on-screen column widths as shares of the page.
  const std::span<const std::u16string_view> captions = texts_->Captions();
  const int columns = static_cast<int>(captions.size());
  double pixels = 0;
  for (int c = 0; c < columns; ++c) pixels += kColumnPixels[c];
  double columnX[kMaxRowCells + 1] = {0};
  // Column edges add up from the left, one more than there are columns. A column of 90 pixels in a
  // table of 600 gets 27 of 180 mm.
  for (int c = 0; c < columns; ++c) columnX[c + 1] = columnX[c] + kColumnPixels[c] / pixels * widthMm_;
  const auto cell = [&](int column, double y, double height) {
    // The padding comes off both sides, so right-aligned amounts keep clear of the grid line too.
    return Mm(unit, columnX[column] + kPad, y, columnX[column + 1] - columnX[column] - 2 * kPad, height);
  };

  // The header, shaded, on every page.
  double y = top;
  painter.fillRect(Mm(unit, 0, y, widthMm_, kHeader), QColor(0xE8, 0xE8, 0xE8));
  painter.setFont(Sized(10));
  painter.setPen(QPen(Qt::black));
  for (int c = 0; c < columns; ++c)
    painter.drawText(cell(c, y, kHeader), ColumnAlignment(c), ViewText(captions[c]));
  y += kHeader;

  if (count > 0) {
    // Each rendered row moves `y` down, so afterwards it marks the bottom of the table for the
    // grid.
    texts_->Render(static_cast<std::int32_t>(first), static_cast<std::int32_t>(count), sep_,
                   [&](std::span<const CellText> cells) {
                     for (int c = 0; c < columns; ++c)
                       painter.drawText(cell(c, y, kRow), ColumnAlignment(c), ViewText(cells[c].View()));
                     y += kRow;
                   });
  }

  // The pen is 0.2 mm wide at any resolution.
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.2 * unit));
  painter.drawLine(QPointF(0, top * unit), QPointF(widthMm_ * unit, top * unit));
  // The small tolerance keeps the closing line under the last row when rounding puts it a hair
  // past `y`.
  for (double line = top + kHeader; line <= y + 1e-9; line += kRow)
    painter.drawLine(QPointF(0, line * unit), QPointF(widthMm_ * unit, line * unit));
  for (int c = 0; c <= columns; ++c)
    painter.drawLine(QPointF(columnX[c] * unit, top * unit), QPointF(columnX[c] * unit, y * unit));
}

QFont SchedulePages::Sized(double points, bool bold) const {
  // Works on a copy, so font_ keeps its own size and weight.
  QFont font = font_;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace jorvane::schedule
