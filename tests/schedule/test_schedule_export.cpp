// Taking the schedule away from the panel, as a user does it and as the
// receiving programs see it: the context menu and its keys, the clipboard,
// CSV files read back by Python's csv module, PDF files read back by
// poppler's pdftotext, pdfinfo and pdffonts, printing, and every way a file
// can fail to be written (a full disk, no permission, a cancel, the program
// killed midway), each leaving the destination exactly as it was.

#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

#include "calc/UFrmGjj.h"
#include "platform/ErrorHandler.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/PanelInput.h"
#include "tests/support/Programs.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"
#include "tests/support/TableRows.h"

using jorvane::calc::TFrmGjj;
using jorvane::testsupport::Calculate;
using jorvane::testsupport::CancelProgress;
using jorvane::testsupport::ChooseFile;
using jorvane::testsupport::FileChoice;
using jorvane::testsupport::Output;
using jorvane::testsupport::TableRow;
using jorvane::testsupport::WatchProgress;

namespace {

const QString kOld = QStringLiteral("the file as it was\r\n");

// A CSV export that takes well over the progress dialog's 300 ms on any
// machine (10^7 months took less on a fast one, unloaded).
const QString kLongCsvMonths = QStringLiteral("50000000");

QStringList Row(const TFrmGjj& p, int row) { return TableRow(p.LVMakvora, row); }

QStringList Captions(const TFrmGjj& p) {
  QStringList captions;
  for (int c = 0; c < 5; ++c) captions << p.LVMakvora->model()->headerData(c, Qt::Horizontal).toString();
  return captions;
}

QAction* Action(const TFrmGjj& p, const char* name) { return p.findChild<QAction*>(QLatin1String(name)); }

QJsonObject ReadCsv(const QString& path) {
  return QJsonDocument::fromJson(Output(QStringLiteral("python3"), {READ_CSV_SCRIPT, path})).object();
}

// The text of each page, as pdftotext lays it out.
QStringList PdfPages(const QString& path) {
  QStringList pages =
      QString::fromUtf8(Output(QStringLiteral("pdftotext"), {"-layout", path, "-"})).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

int PdfInfoPages(const QString& path) {
  const QString info = QString::fromUtf8(Output(QStringLiteral("pdfinfo"), {path}));
  return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// A table row as pdftotext shows it: the five cells in order on one line.
bool HasRow(const QString& page, const QStringList& cells) {
  QStringList escaped;
  for (const QString& cell : cells) escaped << QRegularExpression::escape(cell);
  return QRegularExpression(
             QStringLiteral("(^|\\s)") + escaped.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
             QRegularExpression::MultilineOption)
      .match(page)
      .hasMatch();
}

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs the export helper in a process of its own; `prepare` runs in the
// child before it starts (limits, rights). Gives its output.
QString RunHelper(const QString& program, const QStringList& arguments, std::function<void()> prepare = {}) {
  QProcess process;
  if (prepare) process.setChildProcessModifier(prepare);
  process.start(program, arguments);
  if (!process.waitForFinished(jorvane::testsupport::kToolGuardMs)) return QStringLiteral("(did not finish)");
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Starts an export of a long CSV to `path` in the export helper, under
// `environment`, and kills it once it writes past the head. Empty when it
// did; else what went wrong.
QString KillCsvExportMidway(
    const QString& path, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess helper;
  helper.setProcessEnvironment(environment);
  helper.start(EXPORT_HELPER, {"csv", path, "100", kLongCsvMonths, "3.25", "principal"});
  if (!helper.waitForStarted()) return QStringLiteral("the export did not start");
  QByteArray said;
  while (!said.contains("progress") && helper.state() == QProcess::Running) {
    helper.waitForReadyRead(1000);
    said += helper.readAllStandardOutput();
  }
  if (!said.contains("progress")) return QString::fromUtf8("never wrote past the head: " + said);
  ::kill(pid_t(helper.processId()), SIGKILL);
  if (!helper.waitForFinished()) return QStringLiteral("the killed export did not end");
  return {};
}

// Clicks `button` on the window as the window system would deliver it, so
// that a right click brings its context-menu event.
void ClickOnWindow(QWidget* widget, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), button, modifiers, widget->mapTo(top, at));
}

QPoint RowPoint(const TFrmGjj& p, int row) {
  return p.LVMakvora->visualRect(p.LVMakvora->model()->index(row, 1)).center();
}

}  // namespace

class TestScheduleExport : public QObject {
  Q_OBJECT

  QStringList shown_;  // what the user would have been told
  QTemporaryDir dir_;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void init() { standIns_.Errors(shown_); }
  void cleanup() { standIns_.Restore(); }

  // The menu, its order, captions and keys, and when its actions are on.
  void contextMenu_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right button") << "mouse";
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10") << "shift+f10";
  }
  void contextMenu() {
    QFETCH(QString, how);
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QMenu* menu = p.ScheduleMenu()->Menu();
    const auto open = [&](int row) {
      p.LVMakvora->setFocus();
      if (how == "mouse") {
        ClickOnWindow(p.LVMakvora->viewport(), Qt::RightButton,
                      row >= 0 ? RowPoint(p, row) : QPoint(20, 200));
      } else if (how == "menu") {
        QTest::keyClick(p.LVMakvora, Qt::Key_Menu);
      } else {
        QTest::keyClick(p.LVMakvora, Qt::Key_F10, Qt::ShiftModifier);
      }
      QTRY_VERIFY(menu->isVisible());
    };

    QStringList items;
    for (QAction* a : menu->actions())
      items << (a->isSeparator() ? QString("-")
                                 : a->objectName() + " " + a->text() + " " +
                                       a->shortcut().toString(QKeySequence::NativeText));
    QCOMPARE(items,
             (QStringList{"ActCopy 复制 Ctrl+C", "ActSelectAll 全选 Ctrl+A", "-",
                          "ActExportCsv 导出为 CSV 文件… ", "ActExportPdf 导出为 PDF 文件… ",
                          "ActPrint 打印… ", "ActChart 图表… ", "-", "ActPrepay 提前还款… ",
                          "ActPlan 调整还款计划… ", "ActCombined 组合贷款… ", "ActLedger 我的贷款… "}));

    // An empty table: nothing to take away.
    open(-1);
    for (QAction* a : menu->actions()) QVERIFY(!a->isEnabled() || a->isSeparator());
    menu->close();

    Calculate(p, "10", "6", "2.75", false);
    p.LVMakvora->selectionModel()->clearSelection();
    open(-1);
    QVERIFY(!Action(p, "ActCopy")->isEnabled());
    for (const char* name : {"ActSelectAll", "ActExportCsv", "ActExportPdf", "ActPrint"})
      QVERIFY(Action(p, name)->isEnabled());
    menu->close();

    // A right click on a row selects it first, as a list does.
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(2, 0));
    open(2);
    QVERIFY(Action(p, "ActCopy")->isEnabled());
    QVERIFY(menu->geometry().intersects(
        QRect(p.LVMakvora->viewport()->mapToGlobal(QPoint(0, 0)), p.LVMakvora->viewport()->size())));
    menu->close();
    QVERIFY(shown_.isEmpty());
  }

  // The rows of a Shift- and Ctrl-extended selection reach the clipboard in
  // month order under the captions; in an edit Ctrl+C stays the edit's.
  void copySelectedRows() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    Calculate(p, "10", "360", "3.25", true);
    ScheduleViewFocus(p);
    QWidget* rows = p.LVMakvora->viewport();
    ClickOnWindow(rows, Qt::LeftButton, RowPoint(p, 2));
    ClickOnWindow(rows, Qt::LeftButton, RowPoint(p, 5), Qt::ShiftModifier);
    QTest::keyClick(p.LVMakvora, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(p.LVMakvora, Qt::Key_Down, Qt::ShiftModifier);              // months 3 to 8
    ClickOnWindow(rows, Qt::LeftButton, RowPoint(p, 10), Qt::ControlModifier);  // and month 11
    // Shift+End reaches the last month however far it is.
    QTest::keyClick(p.LVMakvora, Qt::Key_End, Qt::ShiftModifier);  // months 11 to 360
    QTest::keyClick(p.LVMakvora, Qt::Key_C, Qt::ControlModifier);

    QStringList expected{Captions(p).join('\t')};
    for (int row = 2; row <= 7; ++row) expected << Row(p, row).join('\t');
    for (int row = 10; row < 360; ++row) expected << Row(p, row).join('\t');
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.join("\r\n") + "\r\n");

    // Ctrl+Home selects the first month alone.
    QTest::keyClick(p.LVMakvora, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(p.LVMakvora, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Captions(p).join('\t') + "\r\n" + Row(p, 0).join('\t') + "\r\n");

    p.TxtLoan->setFocus();
    p.TxtLoan->selectAll();
    QTest::keyClick(p.TxtLoan, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("10"));

    // With no row selected Ctrl+C in the table leaves the clipboard alone.
    p.LVMakvora->setFocus();
    p.LVMakvora->selectionModel()->clearSelection();
    QTest::keyClick(p.LVMakvora, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("10"));
    QVERIFY(shown_.isEmpty());
  }

  // Python's csv module reads back every month exactly as the table shows it.
  void csvReadBack_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<bool>("principal");
    QTest::newRow("360 months, installments") << "360" << false;
    QTest::newRow("360 months, principal") << "360" << true;
    QTest::newRow("1 month") << "1" << true;
  }
  void csvReadBack() {
    QFETCH(QString, months);
    QFETCH(bool, principal);
    TFrmGjj p;
    p.show();
    Calculate(p, "57.3", months, "4.9", principal);
    const QString path = dir_.filePath("schedule.csv");
    WriteFile(path, kOld.toUtf8());  // replaced whole
    QVERIFY(p.ExportCsv(path));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));

    const QJsonObject read = ReadCsv(path);
    QVERIFY(read.value("bom").toBool());
    QVERIFY(read.value("crlf").toBool());
    const QJsonArray rows = read.value("rows").toArray();
    const int count = p.LVMakvora->model()->rowCount();
    QCOMPARE(rows.size(), count + 1);
    QCOMPARE(rows.at(0).toVariant().toStringList(), Captions(p));
    for (int row = 0; row < count; ++row) QCOMPARE(rows.at(row + 1).toVariant().toStringList(), Row(p, row));
  }

  // Under a comma separator the amounts are quoted, and still read back.
  void csvWithCommaSeparator() {
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
      QSKIP("runs under a comma locale (test_schedule_export_comma_locale)");
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "6", "2,75", false);
    const QString path = dir_.filePath("comma.csv");
    QVERIFY(p.ExportCsv(path));
    QVERIFY(Contents(path).contains("\r\n1,\"16800,60\",\"229,17\",\"16571,44\",\"83428,56\"\r\n"));
    const QJsonArray rows = ReadCsv(path).value("rows").toArray();
    QCOMPARE(rows.at(1).toVariant().toStringList(), Row(p, 0));
  }

  // With HOME unset the file is offered in the current folder, not in the
  // root "/" that Qt then takes for home.
  void offeredFolderWithoutHome() {
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "6", "2.75", false);
    const QString offered = p.ScheduleMenu()->SuggestedPath("csv");
    if (hadHome) qputenv("HOME", home);
    QCOMPARE(offered, QDir::current().filePath("还款计划_10万_6期.csv"));
  }

  // The menu asks for a file, offering a name made of the loan and the term.
  void exportThroughTheMenu_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("CSV") << "ActExportCsv"
                         << "csv";
    QTest::newRow("PDF") << "ActExportPdf"
                         << "pdf";
  }
  void exportThroughTheMenu() {
    QFETCH(QString, action);
    QFETCH(QString, suffix);
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "6", "2.75", false);
    const QString path = dir_.filePath("chosen." + suffix);
    QFile::remove(path);
    const FileChoice choice = ChooseFile(path, [&] { Action(p, action.toLatin1())->trigger(); });
    QCOMPARE(choice.dialog, QString("ExportFileDialog"));
    QCOMPARE(choice.offered, "还款计划_10万_6期." + suffix);
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // pdftotext reads the title, the inputs and the totals on the first page,
  // the header and the page number on every page, the first month on the
  // first page and the last on the last; the fonts travel with the file.
  void pdfReadBack_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<bool>("principal");
    QTest::addColumn<QStringList>("head");
    QTest::newRow("360 months, installments")
        << "360" << false
        << QStringList{
               "还款计划",           "贷款金额：57.3 万元", "贷款期限：360 个月", "贷款利率：4.9%(年利率)",
               "还款方式：等额本息", "利息总额：",          "每期月供：",         "还款总额："};
    QTest::newRow("360 months, principal")
        << "360" << true << QStringList{"还款方式：等额本金", "首月月供：", "每月递减："};
    QTest::newRow("1 month") << "1" << true << QStringList{"贷款期限：1 个月"};
  }
  void pdfReadBack() {
    QFETCH(QString, months);
    QFETCH(bool, principal);
    QFETCH(QStringList, head);
    TFrmGjj p;
    p.show();
    Calculate(p, "57.3", months, "4.9", principal);
    const QString path = dir_.filePath("schedule.pdf");
    QVERIFY(p.ExportPdf(path));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));

    const QStringList pages = PdfPages(path);
    const int count = pages.size();
    QCOMPARE(PdfInfoPages(path), count);
    QCOMPARE(count > 1, months == "360");
    for (const QString& line : head) QVERIFY2(pages[0].contains(line), qPrintable(line));
    for (const QString& total : {p.TxtInterest->text(), p.TxtPayment->text(), p.TxtTotal->text()})
      QVERIFY(pages[0].contains(total));
    for (int i = 0; i < count; ++i) {
      QVERIFY2(HasRow(pages[i], Captions(p)), qPrintable(pages[i].left(400)));
      // pdftotext drops the spaces between Chinese characters and digits.
      QVERIFY(QString(pages[i]).remove(' ').contains(QString("第%1页/共%2页").arg(i + 1).arg(count)));
    }
    const int last = p.LVMakvora->model()->rowCount() - 1;
    QVERIFY(HasRow(pages.first(), Row(p, 0)));
    QVERIFY(HasRow(pages.last(), Row(p, last)));
    // Every month once, in order, across the pages.
    int next = 0;
    for (const QString& page : pages)
      while (next <= last && HasRow(page, Row(p, next))) ++next;
    QCOMPARE(next, last + 1);

    const QStringList fonts =
        QString::fromUtf8(Output("pdffonts", {path})).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)  // columns: name type encoding emb sub uni ...
      QVERIFY2(
          QRegularExpression("\\s(yes)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$").match(font).hasMatch(),
          qPrintable(font));
  }

  // Printing puts the same pages on the printer as the PDF export.
  void printsTheSamePages() {
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "120", "3.25", false);
    const QString exported = dir_.filePath("exported.pdf");
    const QString printed = dir_.filePath("printed.pdf");
    QVERIFY(p.ExportPdf(exported));
    bool asked = false;
    QTimer::singleShot(0, &p, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      asked = true;
      dialog->printer()->setOutputFileName(printed);  // a file stands in for the printer
      dialog->done(QDialog::Accepted);
    });
    Action(p, "ActPrint")->trigger();
    QVERIFY(asked);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(PdfPages(printed), PdfPages(exported));
  }

  // Without a face for its Chinese words a PDF file would hold none of them:
  // the export is refused, naming the font packages, and the file is left as
  // it was (test_schedule_export_no_cjk_fonts: a system of Latin fonts alone).
  void pdfNeedsChineseFonts() {
    const bool chinese = !Output("fc-list", {":lang=zh", "family"}).trimmed().isEmpty();
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "12", "3.25", false);
    const QString path = dir_.filePath("fonts.pdf");
    WriteFile(path, kOld.toUtf8());
    QCOMPARE(p.ExportPdf(path), chinese);
    if (chinese) {
      QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
      QVERIFY(PdfPages(path).value(0).contains("还款计划"));
      return;
    }
    QCOMPARE(shown_.size(), 1);
    QVERIFY2(shown_[0].contains("fonts-arphic-uming") && shown_[0].contains("fonts-wqy-zenhei") &&
                 shown_[0].contains("“还款计划"),
             qPrintable(shown_[0]));
    QCOMPARE(Contents(path), kOld.toUtf8());
  }

  // More than 100,000 months are not paginated; the box suggests CSV.
  void tooLongForPages() {
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "100001", "3.25", true);
    const QString path = dir_.filePath("long.pdf");
    WriteFile(path, kOld.toUtf8());
    QVERIFY(!p.ExportPdf(path));
    QCOMPARE(shown_.size(), 1);
    QVERIFY(shown_[0].startsWith("Jorvane: "));
    QVERIFY(shown_[0].contains("100001") && shown_[0].contains("导出为 CSV 文件"));
    QCOMPARE(Contents(path), kOld.toUtf8());
    Action(p, "ActPrint")->trigger();  // no print dialog, the same box
    QCOMPARE(shown_.size(), 2);
    QCOMPARE(shown_[1], shown_[0]);
    Calculate(p, "10", "100000", "3.25", true);
    QVERIFY(SchedulePagesAccepted(p));
  }

  // A full disk (a file-size limit in a process of its own) and a folder
  // the user may not write to: the box names the file and the reason, and
  // the destination is as it was, with nothing beside it.
  void failuresLeaveTheFileAsItWas_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("CSV, full disk") << "csv"
                                    << "full" << true << "文件超出了系统允许的大小";
    QTest::newRow("PDF, full disk") << "pdf"
                                    << "full" << true << "文件超出了系统允许的大小";
    QTest::newRow("CSV, new file, full disk") << "csv"
                                              << "full" << false << "文件超出了系统允许的大小";
    QTest::newRow("CSV, no permission") << "csv"
                                        << "permission" << true << "没有写入权限";
    QTest::newRow("PDF, new file, no permission") << "pdf"
                                                  << "permission" << false << "没有写入权限";
  }
  void failuresLeaveTheFileAsItWas() {
    QFETCH(QString, format);
    QFETCH(QString, cause);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    QTemporaryDir root;
    // Another user must reach the helper and the folder.
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
    const QString helper = root.filePath("export_helper");
    QVERIFY(QFile::copy(EXPORT_HELPER, helper));
    QDir(root.path()).mkdir("out");
    const QString folder = root.filePath("out");
    const QString path = folder + "/还款计划." + format;
    if (existing) WriteFile(path, kOld.toUtf8());
    const QStringList before = Entries(folder);

    std::function<void()> prepare;
    if (cause == "full") {
      prepare = [] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      };
    } else {
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup);
      if (::geteuid() == 0) {
        // Permission bits do not stop root: the helper runs as nobody.
        prepare = [] {
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        };
      }
    }
    const QString output = RunHelper(helper, {format, path, "57.3", "360", "4.9", "installments"}, prepare);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(output.contains("result 0"), qPrintable(output));
    QVERIFY2(output.contains(QString("Jorvane: 无法保存文件“%1”：%2。").arg(path, reason)),
             qPrintable(output));
    QCOMPARE(output.contains("原有的文件保持原样。"), existing);
    QCOMPARE(Entries(folder), before);
    if (existing) QCOMPARE(Contents(path), kOld.toUtf8());
  }

  // A long export shows its progress; cancelling it leaves the file as it was.
  // The 2 GB of 5*10^7 months must be free where the test's folder is (the
  // export asks for room first); they are cancelled long before written.
  void cancelledExport_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("months");
    QTest::newRow("CSV of 5*10^7 months") << "csv" << kLongCsvMonths;
    QTest::newRow("PDF of 100000 months") << "pdf"
                                          << "100000";
  }
  void cancelledExport() {
    QFETCH(QString, format);
    QFETCH(QString, months);
    TFrmGjj p;
    p.show();
    Calculate(p, "100", months, "3.25", true);
    QVERIFY(shown_.isEmpty());
    QTemporaryDir folder;
    const QString path = folder.filePath("schedule." + format);
    WriteFile(path, kOld.toUtf8());
    bool written = true;
    const bool sawProgress = WatchProgress(
        &p, "ExportProgress",
        [](QProgressDialog& d) {
          QCOMPARE(d.windowTitle(), QString("Jorvane"));
          QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton);  // "取消"
        },
        [&] { written = format == "csv" ? p.ExportCsv(path) : p.ExportPdf(path); });
    QVERIFY(!written);
    QVERIFY(sawProgress);
    QCOMPARE(shown_, QStringList{QString("Jorvane: 导出已取消，文件“%1”保持原样。").arg(path)});
    QCOMPARE(Contents(path), kOld.toUtf8());
    QCOMPARE(Entries(folder.path()), QStringList{"schedule." + format});
  }

  // Killed in the middle of a long export, the program leaves the
  // destination as it was and nothing beside it.
  void killedMidway() {
    QTemporaryDir folder;
    const QString path = folder.filePath("schedule.csv");
    WriteFile(path, kOld.toUtf8());
    const QString failure = KillCsvExportMidway(path);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(Contents(path), kOld.toUtf8());
    QCOMPARE(Entries(folder.path()), QStringList{"schedule.csv"});
  }

  // Where the filesystem has no nameless files, a kill midway leaves the
  // named temporary file beside the destination; the next program's export
  // to that file removes it.
  void killedMidwayWithoutNamelessFiles() {
    QTemporaryDir folder;
    const QString path = folder.filePath("schedule.csv");
    WriteFile(path, kOld.toUtf8());
    QProcessEnvironment fuse = QProcessEnvironment::systemEnvironment();
    fuse.insert("LD_PRELOAD", NO_NAMELESS_FILES);
    const QString failure = KillCsvExportMidway(path, fuse);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(Contents(path), kOld.toUtf8());
    const QStringList left = Entries(folder.path());
    QCOMPARE(left.size(), 2);
    QVERIFY2(QRegularExpression("^schedule\\.csv\\.[A-Za-z]{6}$").match(left[1]).hasMatch(),
             qPrintable(left[1]));

    QProcess next;
    next.setProcessEnvironment(fuse);
    next.start(EXPORT_HELPER, {"csv", path, "100", "12", "3.25", "principal"});
    QVERIFY(next.waitForFinished(jorvane::testsupport::kToolGuardMs));
    QVERIFY2(next.readAllStandardOutput().contains("result 1"), next.readAllStandardError().constData());
    QCOMPARE(Entries(folder.path()), QStringList{"schedule.csv"});
    QCOMPARE(ReadCsv(path).value("rows").toArray().size(), 1 + 12);  // the header and the months
  }

  // The longest term: Ctrl+A selects every month at once, Ctrl+C refuses
  // and leaves the clipboard; the CSV export is refused for space, or where
  // the disk has room, streams with its progress and can be cancelled.
  void longestTerm() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    Calculate(p, "100", "2147483647", "3.25", true);
    QVERIFY(shown_.isEmpty());
    QGuiApplication::clipboard()->setText("before");
    p.activateWindow();  // back from the calculation's progress dialog
    QVERIFY(QTest::qWaitForWindowActive(&p));
    p.LVMakvora->setFocus();
    QVERIFY(p.LVMakvora->hasFocus());
    QTest::keyClick(p.LVMakvora, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(p.LVMakvora->selectionModel()->isRowSelected(2147483646, {}));
    QVERIFY(p.LVMakvora->selectionModel()->isRowSelected(0, {}));
    QTest::keyClick(p.LVMakvora, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(shown_.size(), 1);
    QVERIFY(shown_[0].startsWith("Jorvane: 已选中 2147483647 行"));
    QVERIFY(shown_[0].contains("导出为 CSV 文件"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));

    shown_.clear();
    const QString path = dir_.filePath("longest.csv");
    WriteFile(path, kOld.toUtf8());
    bool written = true;
    const bool sawProgress =
        WatchProgress(&p, "ExportProgress", CancelProgress, [&] { written = p.ExportCsv(path); });
    QVERIFY(!written);
    QCOMPARE(shown_.size(), 1);
    if (shown_[0].contains("可用空间")) {
      QVERIFY(!sawProgress);
      QVERIFY(shown_[0].contains("2147483647 期") && shown_[0].contains(" GB"));
    } else {
      QVERIFY2(sawProgress, qPrintable(shown_[0]));
      QVERIFY(shown_[0].contains("导出已取消"));
    }
    QCOMPARE(Contents(path), kOld.toUtf8());
  }

 private:
  static void ScheduleViewFocus(TFrmGjj& p) {
    p.LVMakvora->setFocus();
    QCoreApplication::processEvents();
  }
  // 100,000 months is the most that still gets pages.
  bool SchedulePagesAccepted(TFrmGjj& p) {
    shown_.clear();
    const bool sawProgress =
        WatchProgress(&p, "ExportProgress", CancelProgress, [&] { p.ExportPdf(dir_.filePath("most.pdf")); });
    return sawProgress && shown_.size() == 1 && shown_[0].contains("导出已取消");
  }
};

JORVANE_QTEST_MAIN(TestScheduleExport)
#include "test_schedule_export.moc"
