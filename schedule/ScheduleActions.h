#pragma once
// Taking a schedule table away: its context menu (right button, the Menu
// key, Shift+F10) with copy, select all, CSV and PDF export and printing,
// and the shortcuts Ctrl+C and Ctrl+A while the table has the focus.
// Attached to any ScheduleView; the owner tells what the table holds, and
// may add its own actions to Menu().
//
// Every failure is told in a box titled "Jorvane" through the general error
// handler's presenter, saying which file and why; a file is either written
// whole or left exactly as it was.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "schedule/ScheduleDocument.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPoint;
class QPrinter;

namespace jorvane::schedule {

class ScheduleView;

class ScheduleActions : public QObject {
  Q_OBJECT

 public:
  // What the table holds now, asked when an action starts.
  using Describe = std::function<ScheduleDocument()>;

  // More rows than this are not put on the clipboard (megabytes of text
  // that no spreadsheet takes in one paste); the CSV export serves them.
  static constexpr std::int64_t kMaxCopyRows = 100000;

  // The keys that open the menu at the current row: Menu and Shift+F10.
  static bool IsMenuKey(const QKeyEvent& key);

  // Gives `view` (whose model is set) the menu and the shortcuts, and makes
  // its rows selectable together (Shift, Ctrl, a drag); owned by the view.
  ScheduleActions(ScheduleView* view, Describe describe);

  QMenu* Menu() const { return menu_; }
  // Whatever the owner describes passes through `amend` before an action
  // uses it (the chart entry adds its figure to the pages this way).
  void AmendDocuments(std::function<void(ScheduleDocument&)> amend);
  // Named ActCopy, ActSelectAll, ActExportCsv, ActExportPdf, ActPrint.
  QAction *ActCopy, *ActSelectAll, *ActExportCsv, *ActExportPdf, *ActPrint;

  // The work behind the actions, once the file or the printer is chosen.
  // Each returns false after telling the user why.
  bool Copy();
  void SelectAll();
  bool ExportCsv(const QString& path);
  bool ExportPdf(const QString& path);
  bool Print(QPrinter& printer);

  // The name offered for a file: the document's stem and `suffix`.
  QString SuggestedPath(const QString& suffix) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateActions();
  void ShowMenu(const QPoint& global);
  void ShowMenuAtCurrentRow();
  void AskCsv();
  void AskPdf();
  void AskPrint();
  QString AskFileName(const QString& title, const QString& filter, const QString& suffix);
  bool WriteCsv(const QString& path);
  bool WritePdf(const QString& path);
  bool PrintPages(QPrinter& printer);
  // False, after saying so, when the document has no rows or is too long
  // for pages.
  bool Printable(const ScheduleDocument& document) const;

  ScheduleView* view_;
  Describe describe_;
  QMenu* menu_;
};

}  // namespace jorvane::schedule
