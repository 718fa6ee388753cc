#pragma once
// A schedule on paper: the title, the inputs and the totals on the first
// page, then the table with its header on every page, the amounts
// right-aligned as on screen, and "第 N 页 / 共 M 页" at the foot of each
// page. The same pages go to a PDF file and to a printer. The columns are the
// table's own (a combined loan's seven), each as wide on paper as on screen
// for its share.
//
// The layout is measured in millimetres from the device's printable area, so
// the page breaks do not depend on its resolution.

#include <QFont>
#include <QPageLayout>

#include <cstdint>
#include <functional>
#include <memory>

#include "schedule/ScheduleDocument.h"

class QPagedPaintDevice;
class QPainter;

namespace jorvane::schedule {

class SchedulePages {
 public:
  // Longer schedules are not paginated (thousands of pages; CSV serves them).
  static constexpr std::int32_t kMaxRows = 100000;

  // The page set-up both the PDF and the printer start from: A4 portrait.
  static QPageLayout DefaultLayout();

  // `font` gives the family; the sizes are the pages' own.
  SchedulePages(const ScheduleDocument& document, const QFont& font);

  // Lays the pages out for a printable area of this size.
  void LayOut(double widthMm, double heightMm);
  int PageCount() const { return pages_; }

  // The characters the pages may put on paper: every text of the document,
  // the captions, the page foot and what the amounts are written with.
  QString Text() const;

  // Paints every page on `device` (its printable area must be the one laid
  // out), calling `progress` before each page with the pages done; stops and
  // returns false when it answers false.
  bool Paint(QPagedPaintDevice& device, const std::function<bool(int done, int pages)>& progress);

 private:
  void PaintPage(QPainter& painter, double unit, int page);
  // The first page's title, inputs, totals and figure; where they end (mm).
  double PaintOpening(QPainter& painter, double unit);
  // The header row from `top` (mm), then the rows first.., and the grid.
  void PaintRows(QPainter& painter, double unit, double top, std::int64_t first, std::int64_t count);
  // The document's font at a size of its own.
  QFont Sized(double points, bool bold = false) const;
  double HeadHeight() const;

  const ScheduleDocument& document_;
  std::shared_ptr<const TableRows> texts_;
  QFont font_;
  double widthMm_ = 0;
  double heightMm_ = 0;
  std::int32_t firstRows_ = 0;  // rows on the first page
  std::int32_t pageRows_ = 0;   // rows on every other page
  int pages_ = 0;
  char16_t sep_ = u'.';
};

}  // namespace jorvane::schedule
