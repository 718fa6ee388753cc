// The update worker: its boxes, the download page, a real HTTP server, and
// leaving the program while a check is under way.

#include "platform/RegionalSettings.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/StandIns.h"
#include "update/UOurThread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using jorvane::testsupport::Accepts;
using jorvane::testsupport::ClosedPort;
using jorvane::testsupport::kServerStartGuardMs;
using jorvane::testsupport::kWorkerGuardMs;
using jorvane::testsupport::OkResponse;
using jorvane::testsupport::ScriptedServer;
using jorvane::testsupport::VisibleMessageBox;
using jorvane::update::TOurThread;
using jorvane::update::UpdateBox;
using Script = ScriptedServer::Script;

namespace {

const QString kDownload = QStringLiteral("http://dl.example.invalid");
// Written in the form Describe produces: caption, text, icon and buttons. A change to its
// separators or button names must be made here too.
const QString kQuestion =
    QStringLiteral("Pellimor | 贷款利率调整、软件更新，去官网下载最新版软件？ | Information | Yes No");
// Repeats the address of kDownload inside the text, so the two must be changed together.
const QString kOpenFailed =
    QStringLiteral("Pellimor | 打开失败，请访问官网 http://dl.example.invalid 下载。 | Information | Ok");

// Flattens a box into one line, so that a single comparison covers all four properties. Both the
// recorded boxes and the real QMessageBox pass through it.
QString Describe(const QString& caption, const QString& text, QMessageBox::Icon icon,
                 QMessageBox::StandardButtons buttons) {
  QStringList names;
  if (buttons & QMessageBox::Yes) names << QStringLiteral("Yes");
  if (buttons & QMessageBox::No) names << QStringLiteral("No");
  if (buttons & QMessageBox::Ok) names << QStringLiteral("Ok");
  // A button beyond the three known ones shows up as "more", so an unexpected extra button cannot
  // go unnoticed.
  if (buttons & ~(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok)) names << QStringLiteral("more");
  return QStringLiteral("%1 | %2 | %3 | %4")
      .arg(caption, text,
           icon == QMessageBox::Information ? QStringLiteral("Information") : QStringLiteral("other"),
           names.join(u' '));
}

enum class Launch { Accepted, Refused, Throws };

}  // namespace

// Stands outside the unnamed namespace because the macro has to be used at global scope.
Q_DECLARE_METATYPE(Launch)

class TestOurThread : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around each test function and each of its table rows.
  void init();
  void cleanup();
  void asksAndOpens_data();
  void asksAndOpens();
  void questionIsANonModalBox();
  void asksAfterARealServerAnswers();
  void quittingDuringACheckEndsAtOnce_data();
  void quittingDuringACheckEndsAtOnce();

 private:
  // Runs one worker to its end against `versionFile`.
  void RunWorker(const QString& versionFile);

  // One Describe line per box, in the order shown.
  QStringList boxes_;
  QMessageBox::StandardButton answer_ = QMessageBox::No;
  // Starts true and stays false after the first box from another thread, so one check at the end
  // covers a whole run. It also stays true when no box appears.
  bool boxesOnUiThread_ = true;
  int launches_ = 0;
  bool launchesOnUiThread_ = true;
  QStringList launchArguments_;
  jorvane::testsupport::StandIns standIns_;
};

// One test object serves all rows, so records left by the previous row must be cleared here.
void TestOurThread::init() {
  boxes_.clear();
  answer_ = QMessageBox::No;
  boxesOnUiThread_ = true;
  launches_ = 0;
  launchesOnUiThread_ = true;
  launchArguments_.clear();
  standIns_
      .Boxes([this](const UpdateBox& box) {
        boxesOnUiThread_ = boxesOnUiThread_ && QThread::currentThread() == qApp->thread();
        boxes_ << Describe(box.caption, box.text, box.icon, box.buttons);
        // The failure box has only OK.
        return box.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : answer_;
      })
      .Launches([this](QWidget* owner, const QString& verb, const QString& address) {
        ++launches_;
        launchesOnUiThread_ = launchesOnUiThread_ && QThread::currentThread() == qApp->thread();
        launchArguments_
            << QStringLiteral("%1 '%2' %3").arg(owner == nullptr ? "no owner" : "owner", verb, address);
        return 0;
      });
}

void TestOurThread::cleanup() { standIns_.Restore(); }

// Nothing here starts or deletes the worker: constructing it is enough, and the QPointer turns
// null when it has deleted itself. The wait keeps processing events, so work the worker hands to
// the user-interface thread can run meanwhile.
void TestOurThread::RunWorker(const QString& versionFile) {
  // The 1.0 is the version the served text is compared with: "2" leads to the question, "1.0" does
  // not.
  const QPointer<TOurThread> worker = new TOurThread(versionFile, kDownload, 1.0);
  QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), kWorkerGuardMs);
}

void TestOurThread::asksAndOpens_data() {
  QTest::addColumn<Script>("script");  // empty: nothing listens
  QTest::addColumn<QMessageBox::StandardButton>("answer");
  QTest::addColumn<Launch>("launch");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<int>("launches");

  const Script newer = {ScriptedServer::Send(OkResponse("2"))};
  const QStringList question = {kQuestion};
  QTest::newRow("newer, No") << newer << QMessageBox::No << Launch::Accepted << question << 0;
  QTest::newRow("newer, Yes") << newer << QMessageBox::Yes << Launch::Accepted << question << 1;
  // A refused launch returns -1 and brings no second box; the failure box appears when the
  // launcher throws.
  QTest::newRow("newer, Yes, launch refused")
      << newer << QMessageBox::Yes << Launch::Refused << question << 1;
  QTest::newRow("newer, Yes, launcher throws")
      << newer << QMessageBox::Yes << Launch::Throws << QStringList{kQuestion, kOpenFailed} << 1;
  // The rows without a question still answer Yes, so a question asked by mistake would also show
  // up as a launch.
  QTest::newRow("same version") << Script{ScriptedServer::Send(OkResponse("1.0"))} << QMessageBox::Yes
                                << Launch::Accepted << QStringList() << 0;
  // 1.5 would be newer than 1.0, but the line end after it makes the text no number, so nothing is
  // asked.
  QTest::newRow("not a number") << Script{ScriptedServer::Send(OkResponse("1.5\r\n"))} << QMessageBox::Yes
                                << Launch::Accepted << QStringList() << 0;
  QTest::newRow("404") << Script{ScriptedServer::Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")}
                       << QMessageBox::Yes << Launch::Accepted << QStringList() << 0;
  // Like the 404, a failed connection ends the check silently.
  QTest::newRow("unreachable") << Script() << QMessageBox::Yes << Launch::Accepted << QStringList() << 0;
}

void TestOurThread::asksAndOpens() {
  QFETCH(Script, script);
  QFETCH(QMessageBox::StandardButton, answer);
  QFETCH(Launch, launch);
  QFETCH(QStringList, boxes);
  QFETCH(int, launches);

  // The version text is read with the regional decimal separator, so under a decimal comma "1.0"
  // would not be the number the rows expect.
  if (jorvane::platform::DecimalSeparator() != u'.') QSKIP("the version texts are written with a full stop");
  answer_ = answer;
  standIns_.Launches([this, launch](QWidget* owner, const QString& verb, const QString& address) -> int {
    // Counted before the throw, so the row with a throwing launcher also expects 1.
    ++launches_;
    launchArguments_
        << QStringLiteral("%1 '%2' %3").arg(owner == nullptr ? "no owner" : "owner", verb, address);
    launchesOnUiThread_ = launchesOnUiThread_ && QThread::currentThread() == qApp->thread();
    if (launch == Launch::Throws) throw std::runtime_error("no desktop");
    return launch == Launch::Refused ? -1 : 0;
  });

  if (script.isEmpty()) {
    RunWorker(QStringLiteral("http://127.0.0.1:%1/inc.txt").arg(ClosedPort()));
  } else {
    // The server lives until the end of this block, and RunWorker returns after the worker is
    // gone, so the worker does not lose its server halfway.
    ScriptedServer server(script);
    RunWorker(server.Address());
  }

  QCOMPARE(boxes_, boxes);
  QCOMPARE(launches_, launches);
  // The guard is needed because first() must not be called on an empty list.
  if (launches > 0) QCOMPARE(launchArguments_.first(), QStringLiteral("no owner '' ") + kDownload);
  QVERIFY2(boxesOnUiThread_, "boxes are shown by the user-interface thread");
  QVERIFY2(launchesOnUiThread_, "the page is opened from the user-interface thread");
}

void TestOurThread::questionIsANonModalBox() {
  jorvane::update::SetBoxPresenter({});  // the real box
  ScriptedServer server({ScriptedServer::Send(OkResponse("2"))});
  // RunWorker cannot be used here: it waits for the worker to end, and that takes the click
  // further down.
  const QPointer<TOurThread> worker = new TOurThread(server.Address(), kDownload, 1.0);

  QTRY_VERIFY_WITH_TIMEOUT(VisibleMessageBox() != nullptr, kWorkerGuardMs);
  const QPointer<QMessageBox> box = VisibleMessageBox();
  QCOMPARE(Describe(box->windowTitle(), box->text(), box->icon(), box->standardButtons()), kQuestion);
  // Nothing blocks the main window while the question waits.
  QCOMPARE(box->windowModality(), Qt::NonModal);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  QCOMPARE(box->parentWidget(), nullptr);
  QVERIFY2(!box->testAttribute(Qt::WA_QuitOnClose), "the box must not keep the program alive");
  // The worker stays alive as long as its question is unanswered.
  QVERIFY(!worker.isNull());

  box->button(QMessageBox::No)->click();
  QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), kWorkerGuardMs);
  // Waited for separately, since the box need not be deleted at the same moment as the worker.
  QTRY_VERIFY(box.isNull());
  QCOMPARE(launches_, 0);
}

void TestOurThread::asksAfterARealServerAnswers() {
  if (jorvane::platform::DecimalSeparator() != u'.') QSKIP("the version text is written with a full stop");
  QTemporaryDir site;
  QVERIFY(site.isValid());
  QFile file(site.filePath(QStringLiteral("inc.txt")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("2");
  file.close();

  const quint16 port = ClosedPort();
  QProcess python;
  python.start(
      QStringLiteral("python3"),
      {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
       QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("--directory"), site.path()});
  QVERIFY2(python.waitForStarted(), "python3 must be installed");
  // Also stops waiting when python exits early, so the next line can report its error output at
  // once instead of after the full guard time.
  QTRY_VERIFY_WITH_TIMEOUT(Accepts(port) || python.state() == QProcess::NotRunning, kServerStartGuardMs);
  QVERIFY2(python.state() == QProcess::Running, python.readAllStandardError().constData());

  RunWorker(QStringLiteral("http://127.0.0.1:%1/inc.txt").arg(port));
  // The server is stopped before the comparisons, because a failing QCOMPARE returns from the
  // function immediately.
  python.kill();
  python.waitForFinished();

  QCOMPARE(boxes_, QStringList{kQuestion});
  QCOMPARE(launches_, 0);
}

// The stage is both the argument for the helper and the start of the line it prints, so the
// spellings must agree with the helper.
void TestOurThread::quittingDuringACheckEndsAtOnce_data() {
  QTest::addColumn<QString>("stage");
  QTest::newRow("waiting for the server") << QStringLiteral("fetching");
  QTest::newRow("question open") << QStringLiteral("asking");
}

// Needs a process of its own, because the subject is how a whole program ends: main returns while
// the worker is still busy.
void TestOurThread::quittingDuringACheckEndsAtOnce() {
  QFETCH(QString, stage);
  QProcess helper;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  helper.setProcessEnvironment(environment);
  helper.start(QStringLiteral(UPDATE_EXIT_HELPER), {stage});
  // Far beyond what a prompt exit takes; only a hang reaches it.
  QVERIFY(helper.waitForFinished(kWorkerGuardMs));

  const QByteArray out = helper.readAllStandardOutput();
  const QByteArray err = helper.readAllStandardError();
  // Proves that the helper reached the intended stage; a prompt exit for another reason would
  // otherwise pass as success.
  QVERIFY2(out.contains(stage.toLatin1() + " when the main window closed"), out.constData());
  // Checked before the exit code, which has a meaning only if the process did not crash.
  QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
  QCOMPARE(helper.exitCode(), 0);
  // Qt prints a warning that starts with "QThread" when a thread object is destroyed while its
  // thread is still running.
  QVERIFY2(!err.contains("QThread"), err.constData());
  QVERIFY2(!err.contains("launched"), "nothing is opened for an abandoned worker");
}

JORVANE_QTEST_MAIN(TestOurThread)
#include "test_our_thread.moc"
