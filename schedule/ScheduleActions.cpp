#include "schedule/ScheduleActions.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStorageInfo>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ErrorHandler.h"
#include "platform/FontCoverage.h"
#include "platform/RegionalSettings.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"
#include "schedule/CsvExport.h"
#include "schedule/ExportFile.h"
#include "schedule/RowTexts.h"
#include "schedule/ScheduleCsv.h"
#include "schedule/SchedulePages.h"
#include "schedule/ScheduleView.h"
#include "schedule/TableRows.h"
#include "schedule/WorkProgress.h"

namespace jorvane::schedule {

namespace {

using jorvane::platform::Guarded;
using jorvane::platform::ShowFailure;

// Rows looked at to bound the length of the amounts for the space check.
constexpr int kSizeSamples = 17;

// The progress dialog of every export and print.
const QString kExportProgressName = QStringLiteral("ExportProgress");

const QString kNothingToExport = QStringLiteral("表中没有还款计划。请先计算，再导出或打印。");

// "1.5 GB", "820.0 MB", "12.3 KB", "512 字节", with the regional separator.
QString SizeText(std::uint64_t bytes) {
  const char* const units[] = {"GB", "MB", "KB"};
  for (int i = 0; i < 3; ++i) {
    const double unit = static_cast<double>(std::uint64_t{1} << (10 * (3 - i)));
    if (bytes >= unit) {
      return QString::number(bytes / unit, 'f', 1).replace(u'.', QChar(platform::DecimalSeparator())) + u' ' +
             QLatin1String(units[i]);
    }
  }
  return QStringLiteral("%1 字节").arg(bytes);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The rows of a selection, in month order, as disjoint [first, last] spans.
std::vector<std::pair<std::int64_t, std::int64_t>> SelectedSpans(const QItemSelection& selection,
                                                                 std::int64_t rows) {
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid()) continue;
    const std::int64_t last = std::min<std::int64_t>(range.bottom(), rows - 1);
    if (range.top() <= last) spans.emplace_back(range.top(), last);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<std::int64_t, std::int64_t>> merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

}  // namespace

ScheduleActions::ScheduleActions(ScheduleView* view, Describe describe)
    : QObject(view), view_(view), describe_(std::move(describe)), menu_(new QMenu(view)) {
  // Rows are copied as selected: the selection extends with Shift and Ctrl.
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  const auto make = [this](const char* name, const QString& text) {
    auto* action = new QAction(text, view_);
    action->setObjectName(QLatin1String(name));
    // The shortcuts belong to the table: Ctrl+C in an edit copies the edit's text.
    action->setShortcutContext(Qt::WidgetShortcut);
    view_->addAction(action);
    return action;
  };
  ActCopy = make("ActCopy", QStringLiteral("复制"));
  ActCopy->setShortcuts(QKeySequence::Copy);
  ActSelectAll = make("ActSelectAll", QStringLiteral("全选"));
  ActSelectAll->setShortcuts(QKeySequence::SelectAll);
  ActExportCsv = make("ActExportCsv", QStringLiteral("导出为 CSV 文件…"));
  ActExportPdf = make("ActExportPdf", QStringLiteral("导出为 PDF 文件…"));
  ActPrint = make("ActPrint", QStringLiteral("打印…"));

  menu_->setObjectName(QStringLiteral("ScheduleMenu"));
  menu_->addAction(ActCopy);
  menu_->addAction(ActSelectAll);
  menu_->addSeparator();
  menu_->addAction(ActExportCsv);
  menu_->addAction(ActExportPdf);
  menu_->addAction(ActPrint);

  connect(ActCopy, &QAction::triggered, this, [this] { Guarded([this] { Copy(); }); });
  connect(ActSelectAll, &QAction::triggered, this, [this] { Guarded([this] { SelectAll(); }); });
  connect(ActExportCsv, &QAction::triggered, this, [this] { Guarded([this] { AskCsv(); }); });
  connect(ActExportPdf, &QAction::triggered, this, [this] { Guarded([this] { AskPdf(); }); });
  connect(ActPrint, &QAction::triggered, this, [this] { Guarded([this] { AskPrint(); }); });

  QAbstractItemModel* model = view_->model();
  connect(model, &QAbstractItemModel::modelReset, this, &ScheduleActions::UpdateActions);
  connect(model, &QAbstractItemModel::rowsInserted, this, &ScheduleActions::UpdateActions);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &ScheduleActions::UpdateActions);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ScheduleActions::UpdateActions);
  UpdateActions();

  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
}

void ScheduleActions::AmendDocuments(std::function<void(ScheduleDocument&)> amend) {
  describe_ = [describe = std::move(describe_), amend = std::move(amend)] {
    ScheduleDocument document = describe();
    amend(document);
    return document;
  };
}

bool ScheduleActions::IsMenuKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

void ScheduleActions::UpdateActions() {
  const bool rows = view_->model() != nullptr && view_->model()->rowCount() > 0;
  ActCopy->setEnabled(rows && view_->selectionModel()->hasSelection());
  for (QAction* action : {ActSelectAll, ActExportCsv, ActExportPdf, ActPrint}) action->setEnabled(rows);
}

bool ScheduleActions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (menuEvent->reason() == QContextMenuEvent::Mouse)
      ShowMenu(menuEvent->globalPos());
    else
      ShowMenuAtCurrentRow();  // the Menu key, where the platform turns it into this event
    return true;
  }
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsMenuKey(*key)) {
      ShowMenuAtCurrentRow();
      return true;
    }
    // Copying whole rows is ActCopy's; the base class would copy the
    // current cell alone, also while there is nothing to copy.
    if (key->matches(QKeySequence::Copy)) return true;
  }
  return QObject::eventFilter(watched, event);
}

void ScheduleActions::ShowMenu(const QPoint& global) {
  UpdateActions();
  menu_->popup(global);
}

void ScheduleActions::ShowMenuAtCurrentRow() {
  const QRect row = view_->visualRect(view_->currentIndex());
  const QRect area = view_->viewport()->rect();
  const QPoint at = area.contains(row.center()) ? QPoint(area.left(), row.bottom()) : area.topLeft();
  ShowMenu(view_->viewport()->mapToGlobal(at));
}

// ---- Copy and select all -----------------------------------------------------

bool ScheduleActions::Copy() {
  const ScheduleDocument document = describe_();
  const auto spans = SelectedSpans(view_->selectionModel()->selection(), document.rows.count);
  std::int64_t count = 0;
  for (const auto& [first, last] : spans) count += last - first + 1;
  if (count == 0) return false;
  if (count > kMaxCopyRows) {
    ShowFailure(QStringLiteral("已选中 %1 行，一次最多只能复制 %2 行。"
                               "要取走整个还款计划，请用“导出为 CSV 文件…”。")
                    .arg(count)
                    .arg(kMaxCopyRows));
    return false;
  }
  const char16_t sep = platform::DecimalSeparator();
  const std::shared_ptr<const TableRows> rows = document.rows.Texts();
  std::u16string text = TabHead(rows->Captions());
  for (const auto& [first, last] : spans) {
    rows->Render(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last - first + 1), sep,
                 [&text](std::span<const CellText> cells) { AppendTabRecord(text, cells); });
  }
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
  return true;
}

void ScheduleActions::SelectAll() {
  // One range over every row: nothing is visited row by row, whatever the term.
  const QAbstractItemModel* model = view_->model();
  const int rows = model->rowCount();
  const int columns = model->columnCount();
  if (rows <= 0 || columns <= 0) return;
  view_->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(rows - 1, columns - 1)),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ---- Files -------------------------------------------------------------------

QString ScheduleActions::SuggestedPath(const QString& suffix) const {
  return QDir(platform::SaveFolder()).filePath(describe_().fileStem + u'.' + suffix);
}

QString ScheduleActions::AskFileName(const QString& title, const QString& filter, const QString& suffix) {
  QFileDialog dialog(view_->window(), title);
  dialog.setObjectName(QStringLiteral("ExportFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  const QString suggested = SuggestedPath(suffix);
  dialog.setDirectory(QFileInfo(suggested).absolutePath());
  dialog.selectFile(QFileInfo(suggested).fileName());
  platform::PlaceOver(&dialog, view_->window());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void ScheduleActions::AskCsv() {
  if (describe_().rows.count <= 0) {
    ShowFailure(kNothingToExport);
    return;
  }
  const QString path = AskFileName(QStringLiteral("导出为 CSV 文件"), QStringLiteral("CSV 文件 (*.csv)"),
                                   QStringLiteral("csv"));
  if (!path.isEmpty()) ExportCsv(path);
}

void ScheduleActions::AskPdf() {
  if (!Printable(describe_())) return;
  const QString path = AskFileName(QStringLiteral("导出为 PDF 文件"), QStringLiteral("PDF 文件 (*.pdf)"),
                                   QStringLiteral("pdf"));
  if (!path.isEmpty()) ExportPdf(path);
}

bool ScheduleActions::ExportCsv(const QString& path) {
  bool done = false;
  Guarded([&] { done = WriteCsv(path); });
  return done;
}

bool ScheduleActions::WriteCsv(const QString& path) {
  const ScheduleDocument document = describe_();
  const ScheduleModel::Rows& rows = document.rows;
  if (rows.count <= 0) {
    ShowFailure(kNothingToExport);
    return false;
  }
  const char16_t sep = platform::DecimalSeparator();

  // Refused before a byte is written when it cannot fit: the new file
  // stands beside the old one until it is complete.
  const std::shared_ptr<const TableRows> texts = rows.Texts();
  std::vector<RowCells> samples(kSizeSamples);
  for (int k = 0; k < kSizeSamples; ++k) {
    const auto index = static_cast<std::int32_t>(std::int64_t{rows.count - 1} * k / (kSizeSamples - 1));
    texts->Render(index, 1, sep, [&](std::span<const CellText> cells) {
      std::copy_n(cells.begin(), std::min(cells.size(), samples[k].size()), samples[k].begin());
    });
  }
  const std::uint64_t need = EstimateCsvBytes(texts->FirstMonth(), rows.count, samples, texts->Captions());
  const QStorageInfo storage(QFileInfo(path).absolutePath());
  if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
      need > static_cast<std::uint64_t>(storage.bytesAvailable())) {
    QString text = QStringLiteral(
                       "无法保存文件“%1”：这个还款计划共 %2 期，CSV 文件约需 %3，"
                       "而该磁盘只剩 %4 可用空间。")
                       .arg(Native(path))
                       .arg(rows.count)
                       .arg(SizeText(need), SizeText(static_cast<std::uint64_t>(storage.bytesAvailable())));
    if (QFileInfo::exists(path)) text += QStringLiteral("原有的文件保持原样。");
    ShowFailure(text);
    return false;
  }

  ExportFile file(path);
  if (!file.Open()) {
    ShowFailure(file.Failure());
    return false;
  }
  WorkProgress progress(view_, QStringLiteral("正在导出还款计划……"), kExportProgressName);
  StreamCsv(file, rows, sep, [&](std::int64_t done) { return progress.Step(done, rows.count); });
  if (progress.Cancelled() || progress.WindowClosed()) {
    file.Cancel();
    if (progress.Cancelled()) ShowFailure(file.CancelledText());
    return false;
  }
  if (!file.Commit()) {
    ShowFailure(file.Failure());
    return false;
  }
  return true;
}

// ---- Pages -------------------------------------------------------------------

bool ScheduleActions::Printable(const ScheduleDocument& document) const {
  if (document.rows.count <= 0) {
    ShowFailure(kNothingToExport);
    return false;
  }
  if (document.rows.count > SchedulePages::kMaxRows) {
    ShowFailure(QStringLiteral("这个还款计划共 %1 期，超过 %2 期，不能分页打印或导出为 PDF 文件。"
                               "请用“导出为 CSV 文件…”取走它。")
                    .arg(document.rows.count)
                    .arg(SchedulePages::kMaxRows));
    return false;
  }
  return true;
}

bool ScheduleActions::ExportPdf(const QString& path) {
  bool done = false;
  Guarded([&] { done = WritePdf(path); });
  return done;
}

bool ScheduleActions::WritePdf(const QString& path) {
  const ScheduleDocument document = describe_();
  if (!Printable(document)) return false;
  SchedulePages pages(document, view_->font());
  // A PDF file keeps no glyph that no installed font has: the words would be
  // missing from it, not merely drawn as boxes.
  const QString missing = platform::MissingCharacters(pages.Text(), view_->font());
  if (!missing.isEmpty()) {
    ShowFailure(QStringLiteral("无法导出 PDF 文件“%1”：没有能显示“%2”的中文字体，这些文字在文件中会缺失。"
                               "请安装 %3 软件包后再试。\n\n"
                               "The PDF file was not written: no installed font can show its Chinese text. "
                               "Install the packages %3.")
                    .arg(Native(path), missing.left(10), QLatin1String(platform::kChineseFontPackages)));
    return false;
  }
  ExportFile file(path);
  if (!file.Open()) {
    ShowFailure(file.Failure());
    return false;
  }
  WorkProgress progress(view_, QStringLiteral("正在生成 PDF 文件……"), kExportProgressName);
  bool painted = false;
  {
    QPdfWriter writer(&file);
    writer.setPageLayout(SchedulePages::DefaultLayout());
    writer.setResolution(600);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Jorvane"));
    const QRectF area = writer.pageLayout().paintRect(QPageLayout::Millimeter);
    pages.LayOut(area.width(), area.height());
    painted = pages.Paint(writer, [&](int done, int total) { return progress.Step(done, total); });
  }
  if (!painted) {
    file.Cancel();
    if (progress.Cancelled())
      ShowFailure(file.CancelledText());
    else if (!progress.WindowClosed())
      ShowFailure(file.Failure().isEmpty() ? QStringLiteral("无法生成 PDF 文件“%1”。").arg(Native(path))
                                           : file.Failure());
    return false;
  }
  if (!file.Commit()) {
    ShowFailure(file.Failure());
    return false;
  }
  return true;
}

void ScheduleActions::AskPrint() {
  const ScheduleDocument document = describe_();
  if (!Printable(document)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(SchedulePages::DefaultLayout());
  printer.setDocName(document.fileStem);
  QPrintDialog dialog(&printer, view_->window());
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  platform::PlaceOver(&dialog, view_->window());
  if (dialog.exec() != QDialog::Accepted) return;
  Print(printer);
}

bool ScheduleActions::Print(QPrinter& printer) {
  bool done = false;
  Guarded([&] { done = PrintPages(printer); });
  return done;
}

bool ScheduleActions::PrintPages(QPrinter& printer) {
  const ScheduleDocument document = describe_();
  if (!Printable(document)) return false;
  WorkProgress progress(view_, QStringLiteral("正在打印……"), kExportProgressName);
  SchedulePages pages(document, view_->font());
  const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  pages.LayOut(area.width(), area.height());
  const bool printed = pages.Paint(printer, [&](int done, int total) {
    if (progress.Step(done, total)) return true;
    printer.abort();  // while the pages are open, so nothing is printed
    return false;
  });
  if (printed) return true;
  if (progress.Cancelled())
    ShowFailure(QStringLiteral("打印已取消。"));
  else if (!progress.WindowClosed())
    ShowFailure(QStringLiteral("无法打印：打印机%1没有准备好。")
                    .arg(printer.printerName().isEmpty()
                             ? QString()
                             : QStringLiteral("“%1”").arg(printer.printerName())));
  return false;
}

}  // namespace jorvane::schedule

#include "moc_ScheduleActions.cpp"
