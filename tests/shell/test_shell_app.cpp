// The application as a whole: the general error handler's box text, errors
// raised inside the running event loop, closing the main window, Qt's own
// texts and the boxes' icons, and starting without a display or without
// Chinese fonts.
#include <QTest>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <stdexcept>

#include "platform/ErrorHandler.h"
#include "shell/Application.h"
#include "shell/Startup.h"
#include "shell/UFrmMain.h"
#include "shell/UMyImage.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/Programs.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"
#include "update/UOurThread.h"

using jorvane::shell::FrmMain;
using jorvane::shell::TFrmMain;
using jorvane::testsupport::kExitGuardMs;

namespace {

// What start-up said in the error handler's box, before the tests began.
QStringList startUpNotices;

// A button's text without its mnemonic: "保存(&S)" -> "保存".
QString Plain(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
  return text;
}

// The message box's sign is drawn for the screen's pixel density: at a
// scale of 2 a picture of twice the pixels, not a bitmap stretched.
void CheckSharpIcon(const QMessageBox& box) {
  const QPixmap icon = box.iconPixmap();
  const qreal dpr = box.devicePixelRatio();
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  QCOMPARE(icon.devicePixelRatio(), dpr);
  QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(size, size));
  QCOMPARE(icon.size(), QSize(qRound(size * dpr), qRound(size * dpr)));
}

// What a loop that had to be ended by its guard returns.
constexpr int kHung = 99;

// Runs the event loop, ended by kExitGuardMs should nothing end it, so a
// fault fails the test instead of hanging it.
int RunLoop() {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kHung); });
  guard.start(kExitGuardMs);
  return QCoreApplication::exec();
}

}  // namespace

class TestShellApp : public QObject {
  Q_OBJECT

  QStringList titles_, texts_;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void init() {
    titles_.clear();
    texts_.clear();
    standIns_.Errors([this](const QString& title, const QString& text) {
      titles_.append(title);
      texts_.append(text);
    });
  }
  void cleanup() { standIns_.Restore(); }

  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("ends in a letter") << "Floating point overflow"
                                      << "Floating point overflow.";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in a parenthesis") << "(x)"
                                           << "(x)";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ends in a digit") << "Error 42"
                                     << "Error 42.";
    QTest::newRow("ends in a slash, above the full stop") << "a/"
                                                          << "a/.";
    QTest::newRow("ends in a hyphen, below the full stop") << "a-"
                                                           << "a-";
    QTest::newRow("ends in a Chinese character") << "请重新输入正确的数据"
                                                 << "请重新输入正确的数据.";
    QTest::newRow("ends in a full-width stop") << "数据。"
                                               << "数据。.";
  }
  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(jorvane::platform::ErrorBoxText(message), text);
  }

  // An error that escapes an event handler inside the running program is
  // shown once, titled "Jorvane", and the event loop goes on.
  void errorInRunningLoop_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("standard error") << 0 << QStringList{"Floating point overflow."};
    QTest::newRow("silent abort") << 1 << QStringList{};
    QTest::newRow("anything else") << 2 << QStringList{"Unknown error."};
  }
  void errorInRunningLoop() {
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    // The throwing event starts the later one, so the later one surely
    // comes after it.
    bool laterEventRan = false;
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, [&] {
      laterEventRan = true;
      QCoreApplication::exit(0);
    });
    QTimer throwing;
    throwing.setSingleShot(true);
    connect(&throwing, &QTimer::timeout, [kind, &later] {
      later.start(0);
      if (kind == 0) throw std::overflow_error("Floating point overflow");
      if (kind == 1) throw jorvane::platform::SilentAbort();
      throw 42;
    });
    throwing.start(0);
    QCOMPARE(RunLoop(), 0);
    QVERIFY(laterEventRan);
    QCOMPARE(texts_, texts);
    for (const QString& title : titles_) QCOMPARE(title, QStringLiteral("Jorvane"));
  }

  // Closing the main window ends the loop at once, asking nothing, even with
  // another window of the program open (an update prompt, say).
  void closeEndsTheProgram() {
    jorvane::shell::CreateMainWindow({});
    QPointer<TFrmMain> window = FrmMain;
    QWidget prompt;
    prompt.show();
    QTimer::singleShot(0, window,
                       [&] { QTest::mouseClick(window->BtnClose, Qt::LeftButton, {}, QPoint(15, 15)); });
    QTimer guard;
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kHung); });
    guard.start(kExitGuardMs);
    QCOMPARE(jorvane::shell::RunMainWindow(), 0);
    QVERIFY(window.isNull());  // destroyed at shut-down
    QCOMPARE(FrmMain, nullptr);
    QVERIFY(texts_.isEmpty());
  }

  // The error handler's box as the user gets it: titled "Jorvane", its one
  // button Qt's OK in Chinese, a sharp stop sign.
  void errorBoxAsShown() {
    standIns_.Restore();
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, [&] {
      QMessageBox* box = jorvane::testsupport::VisibleMessageBox();
      if (box == nullptr) {
        QApplication::activeModalWidget()->close();  // whatever opened, so the test goes on
        return;
      }
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) buttons << Plain(button->text());
      CheckSharpIcon(*box);
      box->done(QMessageBox::Ok);
    });
    jorvane::platform::HandleError(std::overflow_error("Floating point overflow"));
    QCOMPARE(title, QStringLiteral("Jorvane"));
    QCOMPARE(buttons, QStringList{"确定"});
  }

  // The update prompt's box as the update check builds it: Yes and No in
  // Chinese, a sharp information sign.
  void updatePromptButtons() {
    const jorvane::update::UpdateBox question = jorvane::update::QuestionBox();
    QMessageBox box(question.icon, question.caption, question.text, question.buttons);
    box.show();
    QCOMPARE(Plain(box.button(QMessageBox::Yes)->text()), QStringLiteral("是"));
    QCOMPARE(Plain(box.button(QMessageBox::No)->text()), QStringLiteral("否"));
    CheckSharpIcon(box);
  }

  // Qt's own file dialog, as the save dialogs use it: Save and Cancel in
  // Chinese.
  void fileDialogButtons() {
    QFileDialog dialog(nullptr, QStringLiteral("导出为 CSV 文件"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(Plain(buttons->button(QDialogButtonBox::Save)->text()), QStringLiteral("保存"));
    QCOMPARE(Plain(buttons->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("取消"));
  }

  // Start-up says once, in words any font shows too, that the Chinese fonts
  // are missing, and nothing when they are there
  // (test_shell_app_no_cjk_fonts: a system of Latin fonts alone).
  void startUpFontsNotice() {
    const bool chinese = !jorvane::testsupport::Output("fc-list", {":lang=zh", "family"}).trimmed().isEmpty();
    if (chinese) {
      QCOMPARE(startUpNotices, QStringList{});
      return;
    }
    QCOMPARE(startUpNotices.size(), 1);
    const QString& notice = startUpNotices[0];
    QVERIFY(notice.startsWith("Jorvane: This system has no Chinese fonts"));
    QVERIFY(notice.contains("fonts-arphic-uming") && notice.contains("fonts-wqy-zenhei"));
  }

  // With no display to open, the program says so in one line and ends with
  // status 1, where Qt would abort it.
  void noDisplay_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::newRow("X server not running") << ""
                                          << "DISPLAY=:59";
    QTest::newRow("Wayland without compositor") << "wayland"
                                                << "WAYLAND_DISPLAY=nonexistent";
  }
  void noDisplay() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
      environment.remove(QLatin1String(name));
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(display.section(u'=', 0, 0), display.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(JORVANE_PROGRAM));
    QVERIFY(program.waitForFinished(kExitGuardMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("jorvane: 无法打开显示 / cannot open display\n"));
  }

  // The program, started as usual, is closed while its update check still
  // waits for the server's reply: it ends at once, without waiting for it.
  void closeWhileUpdateCheckWaits() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MAIN_WINDOW_EXIT_HELPER));
    QVERIFY(program.waitForFinished(kExitGuardMs));
    const QByteArray out = program.readAllStandardOutput();
    QVERIFY2(out.contains("closed while the update check waits"), out.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }
};

// In the program's own application, set up as the program sets it up.
static int RunShellApp(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  jorvane::platform::SetErrorPresenter(
      [](const QString& title, const QString& text) { startUpNotices << title + ": " + text; });
  jorvane::shell::PrepareApplication(app);
  jorvane::platform::SetErrorPresenter({});
  TestShellApp test;
  return QTest::qExec(&test, argc, argv);
}
JORVANE_QTEST_UNIT(RunShellApp)

#include "test_shell_app.moc"
