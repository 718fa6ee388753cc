// TAutoUpdate::HasNewVersion against scripted servers: the exact request, the
// responses that count, and the version file's number (also run under a comma
// locale, where the file's full stop must read all the same).

#include "numeric/MathErrors.h"
#include "platform/RegionalSettings.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedServer.h"
#include "update/UAutoUpdate.h"

#include <QTest>

using jorvane::testsupport::ClosedPort;
using jorvane::testsupport::ExpectedRequest;
using jorvane::testsupport::Head;
using jorvane::testsupport::OkResponse;
using jorvane::testsupport::ScriptedServer;
using jorvane::update::TAutoUpdate;
using Script = ScriptedServer::Script;

namespace {

enum class Result { NoNewVersion, NewVersion, NotANumber, BeyondDouble };

}  // namespace

Q_DECLARE_METATYPE(Result)

class TestAutoUpdate : public QObject {
  Q_OBJECT

 private slots:
  void checksTheVersionFile_data();
  void checksTheVersionFile();
  void unreachableServerIsNoNewVersion();
};

void TestAutoUpdate::checksTheVersionFile_data() {
  QTest::addColumn<Script>("script");
  QTest::addColumn<double>("current");
  QTest::addColumn<Result>("result");
  QTest::addColumn<QString>("host");  // as written in the address
  QTest::addColumn<QString>("scheme");

  const auto send = ScriptedServer::Send;
  const auto pause = ScriptedServer::Pause;
  const auto close = ScriptedServer::Close;
  const auto hangUp = ScriptedServer::WaitForHangUp;
  const QString ip = QStringLiteral("127.0.0.1");
  auto add = [&](const char* name, const Script& script, Result result, double current = 1.0,
                 const QString& host = QStringLiteral("127.0.0.1"),
                 const QString& scheme = QStringLiteral("http")) {
    QTest::newRow(name) << script << current << result << host << scheme;
  };
  const QByteArray ok = "HTTP/1.1 200 OK\r\n";

  // Responses.
  add("chunked 2, in pieces",
      {send(Head(ok + "Transfer-Encoding: chunked")), pause(50), send("1\r\n2\r\n"), pause(50),
       send("0\r\n\r\n")},
      Result::NewVersion);
  add("100 then 200 with 2", {send(Head("HTTP/1.1 100 Continue")), pause(50), send(OkResponse("2"))},
      Result::NewVersion);
  add("301 to a newer file",
      {send(Head(
          "HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.1/inc2.txt\r\nContent-Length: 0"))},
      Result::NoNewVersion);
  add("302 to a newer file, with a body",
      {send(Head("HTTP/1.1 302 Found\r\nLocation: /inc2.txt\r\nContent-Length: 5") + "moved")},
      Result::NoNewVersion);
  add("Location on a 200 with 2", {send(Head(ok + "Location: /inc2.txt\r\nContent-Length: 1") + "2")},
      Result::NoNewVersion);
  // The server goes quiet in the middle of a failing body: the client must
  // give up on its own.
  add("404 with a slow body", {send(Head("HTTP/1.1 404 Not Found\r\nContent-Length: 100") + "not"), hangUp()},
      Result::NoNewVersion);
  add("500 with a slow body to the close",
      {send(Head("HTTP/1.1 500 Internal Server Error") + "err"), hangUp()}, Result::NoNewVersion);
  add("204", {send(Head("HTTP/1.1 204 No Content"))}, Result::NotANumber);
  add("Content-Length 0", {send(Head(ok + "Content-Length: 0"))}, Result::NotANumber);
  add("read to the close", {send(ok + "\r\n2"), pause(50), close()}, Result::NewVersion);
  add("a good body has no time limit", {send(Head(ok + "Content-Length: 1")), pause(2500), send("2")},
      Result::NewVersion);
  add("16385-byte line",
      {send(ok + "X-Filler: " + QByteArray(16385 - 11, 'a') + "\r\nContent-Length: 1\r\n\r\n2")},
      Result::NoNewVersion);
  add("header block cut off", {send(ok + "Content-Length: 1\r\n"), close()}, Result::NoNewVersion);
  add("announced body over the cap", {send(Head(ok + "Content-Length: 65537") + QByteArray(65537, '1'))},
      Result::NoNewVersion);
  add("body to the close over the cap", {send(ok + "\r\n" + QByteArray(65537, '1')), close()},
      Result::NoNewVersion);
  add("localhost in any case", {send(OkResponse("2"))}, Result::NewVersion, 1.0, QStringLiteral("LocalHost"));
  add("https", {send(OkResponse("2"))}, Result::NoNewVersion, 1.0, ip, QStringLiteral("https"));

  // The number in the file.
  add("1.1", {send(OkResponse("1.1"))}, Result::NewVersion);
  add("1.0", {send(OkResponse("1.0"))}, Result::NoNewVersion);
  add("1", {send(OkResponse("1"))}, Result::NoNewVersion);
  add("1.00", {send(OkResponse("1.00"))}, Result::NoNewVersion);
  add("0.9", {send(OkResponse("0.9"))}, Result::NoNewVersion);
  add("1.10 is below 1.9", {send(OkResponse("1.10"))}, Result::NoNewVersion, 1.9);
  add("2", {send(OkResponse("2"))}, Result::NewVersion);
  add("+2", {send(OkResponse("+2"))}, Result::NewVersion);
  add("2E0", {send(OkResponse("2E0"))}, Result::NewVersion);
  add("spaces around 1.5", {send(OkResponse(" 1.5 "))}, Result::NewVersion);
  add("1.5 CR LF", {send(OkResponse("1.5\r\n"))}, Result::NotANumber);
  add("tab before 2", {send(OkResponse("\t2"))}, Result::NotANumber);
  add("byte-order mark",
      {send(OkResponse("\xEF\xBB\xBF"
                       "2"))},
      Result::NotANumber);
  // A comma reads only where it is the regional separator.
  const bool comma = jorvane::platform::DecimalSeparator() == u',';
  add("1,5", {send(OkResponse("1,5"))}, comma ? Result::NewVersion : Result::NotANumber);
  add("1.2.3", {send(OkResponse("1.2.3"))}, Result::NotANumber);
  add("1.2,3", {send(OkResponse("1.2,3"))}, Result::NotANumber);
  add("empty", {send(OkResponse(""))}, Result::NotANumber);
  add("beyond the double range", {send(OkResponse("1E400"))}, Result::BeyondDouble);
}

void TestAutoUpdate::checksTheVersionFile() {
  QFETCH(Script, script);
  QFETCH(double, current);
  QFETCH(Result, result);
  QFETCH(QString, host);
  QFETCH(QString, scheme);

  ScriptedServer server(script);
  const QString address = QStringLiteral("%1://%2:%3/inc.txt").arg(scheme, host).arg(server.Port());
  switch (result) {
    case Result::NewVersion:
    case Result::NoNewVersion:
      QCOMPARE(TAutoUpdate::HasNewVersion(address, current), result == Result::NewVersion);
      break;
    case Result::NotANumber:
      QVERIFY_THROWS_EXCEPTION(jorvane::numeric::EConvertError, TAutoUpdate::HasNewVersion(address, current));
      break;
    case Result::BeyondDouble:
      QVERIFY_THROWS_EXCEPTION(jorvane::numeric::EOverflow, TAutoUpdate::HasNewVersion(address, current));
      break;
  }
  server.Finish();

  if (scheme != QLatin1String("http")) {
    QVERIFY2(server.Request().isEmpty(), "no connection without a TLS layer");
    return;
  }
  QCOMPARE(server.Request(),
           ExpectedRequest(QStringLiteral("%1:%2").arg(host).arg(server.Port()).toLatin1()));
  QVERIFY2(server.ClientHungUp(), "the client closes the connection when done");
}

void TestAutoUpdate::unreachableServerIsNoNewVersion() {
  // A port that was free a moment ago: the connection is refused.
  QVERIFY(!TAutoUpdate::HasNewVersion(QStringLiteral("http://127.0.0.1:%1/inc.txt").arg(ClosedPort()), 1.0));
}

JORVANE_QTEST_GUILESS_MAIN(TestAutoUpdate)
#include "test_auto_update.moc"
