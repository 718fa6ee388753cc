// The application as a whole: the general error handler's box text, errors
// raised inside the running event loop, and closing the main window.
#include <QTest>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <stdexcept>

#include "platform/ErrorHandler.h"
#include "shell/Application.h"
#include "shell/Startup.h"
#include "shell/UFrmMain.h"
#include "shell/UMyImage.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"

using jorvane::testsupport::kExitGuardMs;

namespace {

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
  jorvane::shell::PrepareApplication(app);
  TestShellApp test;
  return QTest::qExec(&test, argc, argv);
}
JORVANE_QTEST_UNIT(RunShellApp)

#include "test_shell_app.moc"
