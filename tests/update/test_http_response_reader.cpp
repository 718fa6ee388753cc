// The HTTP response reader and the request side of the client, without I/O.

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedServer.h"
#include "update/HttpClient.h"
#include "update/HttpResponseReader.h"

#include <QTest>

#include <optional>
#include <string>

using jorvane::testsupport::Head;
using jorvane::update::HttpResponseReader;
using Progress = HttpResponseReader::Progress;
using Failure = HttpResponseReader::Failure;
using Next = HttpResponseReader::Next;

Q_DECLARE_METATYPE(HttpResponseReader::Progress)
Q_DECLARE_METATYPE(HttpResponseReader::Failure)
Q_DECLARE_METATYPE(HttpResponseReader::Next)

namespace {

struct Outcome {
  Progress progress;
  Failure why;
  QByteArray body;
  Next next;
  int waitMs;
  qsizetype consumed;
};

Outcome Finish(const HttpResponseReader& reader, qsizetype consumed) {
  return {reader.Reached(),  reader.Why(),    QByteArray::fromStdString(reader.Body()),
          reader.WhatNext(), reader.WaitMs(), consumed};
}

Outcome FeedWhole(const QByteArray& response, bool close) {
  HttpResponseReader reader;
  const auto step = reader.Feed(std::string_view(response.constData(), response.size()));
  if (step.progress == Progress::NeedMore && close) reader.FeedEnd();
  return Finish(reader, static_cast<qsizetype>(step.consumed));
}

Outcome FeedByteByByte(const QByteArray& response, bool close) {
  HttpResponseReader reader;
  qsizetype consumed = 0;
  for (qsizetype i = 0; i < response.size() && reader.Reached() == Progress::NeedMore; ++i) {
    consumed += static_cast<qsizetype>(reader.Feed(std::string_view(response.constData() + i, 1)).consumed);
  }
  if (reader.Reached() == Progress::NeedMore && close) reader.FeedEnd();
  return Finish(reader, consumed);
}

// A header line with exactly `bytesBeforeLf` bytes before its LF, CR included.
QByteArray HeaderLineOf(int bytesBeforeLf) {
  return "X-Filler: " + QByteArray(bytesBeforeLf - 11, 'a') + "\r\n";
}

}  // namespace

class TestHttpResponseReader : public QObject {
  Q_OBJECT

 private slots:
  void readsAlikeInAnySplit_data();
  void readsAlikeInAnySplit();
  void repeatsItsOutcomeAfterTheEnd();
  void buildsTheRequestFromTheAddress_data();
  void buildsTheRequestFromTheAddress();
};

void TestHttpResponseReader::readsAlikeInAnySplit_data() {
  QTest::addColumn<QByteArray>("response");
  QTest::addColumn<bool>("close");  // the server closes after the bytes
  QTest::addColumn<Progress>("progress");
  QTest::addColumn<Failure>("why");
  QTest::addColumn<QByteArray>("body");  // so far, while more is needed
  QTest::addColumn<Next>("next");
  QTest::addColumn<int>("unconsumed");

  const QByteArray ok = "HTTP/1.1 200 OK\r\n";
  const Progress done = Progress::Done, failed = Progress::Failed, more = Progress::NeedMore;
  const Failure none = Failure::None;
  auto row = [](const char* name) { return &QTest::newRow(name); };
  auto add = [&](const char* name, const QByteArray& response, bool close, Progress progress, Failure why,
                 const QByteArray& body, Next next = Next::Stop, int unconsumed = 0) {
    *row(name) << response << close << progress << why << body << next << unconsumed;
  };

  // Framing of successful bodies.
  add("length", Head(ok + "Content-Length: 1") + "2", false, done, none, "2");
  add("length, bytes after the response left", Head(ok + "Content-Length: 1") + "2xyz", false, done, none,
      "2", Next::Stop, 3);
  add("bare LF, names in any case, blanks around values", "HTTP/1.1 200 OK\ncontent-LENGTH:   3 \t\n\n1.1",
      false, done, none, "1.1");
  add("chunked", Head(ok + "Transfer-Encoding: chunked") + "1\r\n2\r\n0\r\n\r\n", false, done, none, "2");
  add("chunked: extension, capital hex, blank after size, trailer, coding in any case",
      Head(ok + "Transfer-Encoding: gzip, CHUNKED") +
          "2;name=value\r\n1.\r\nA \r\n0123456789\r\n0\r\nX-T: y\r\n\r\n",
      false, done, none, "1.0123456789");
  add("chunked: closed among the trailers",
      Head(ok + "Transfer-Encoding: chunked") + "1\r\n2\r\n0\r\nX-T:", true, done, none, "2");
  add("a length above 0 wins over chunked",
      Head(ok + "Transfer-Encoding: chunked\r\nContent-Length: 1") + "2\r\n0\r\n\r\n", false, done, none, "2",
      Next::Stop, 7);
  add("chunked wins over a length of 0",
      Head(ok + "Content-Length: 0\r\nTransfer-Encoding: chunked") + "1\r\n2\r\n0\r\n\r\n", false, done, none,
      "2");
  add("the first length counts", Head(ok + "Content-Length: 1\r\nContent-Length: 4") + "2", false, done, none,
      "2");
  add("length 0", Head(ok + "Content-Length: 0"), false, done, none, "");
  add("to the close", ok + "\r\n 2 ", true, done, none, " 2 ");
  add("to the close, still open", ok + "\r\n2", false, more, none, "2", Next::ReadBodyToClose);
  add("204 has no body", Head("HTTP/1.1 204 No Content\r\nContent-Length: 5"), false, done, none, "");
  add("status without reason phrase", Head("HTTP/1.1 299") + "2", true, done, none, "2");
  add("100s set aside, with their headers",
      Head("HTTP/1.1 100 Continue") +
          Head("HTTP/1.1 100 Continue\r\nLocation: http://elsewhere/\r\nContent-Length: 9") +
          Head(ok + "Content-Length: 1") + "2",
      false, done, none, "2");
  add("an empty Location is no redirect", Head(ok + "Location:  \r\nContent-Length: 1") + "2", false, done,
      none, "2");
  add("a line that is not a field is passed over", Head(ok + "nonsense\r\nContent-Length: 1") + "2", false,
      done, none, "2");
  add("line of 16384 bytes before LF", Head(ok + HeaderLineOf(16384) + "Content-Length: 1") + "2", false,
      done, none, "2");
  add("body of 65536 bytes", Head(ok + "Content-Length: 65536") + QByteArray(65536, '7'), false, done, none,
      QByteArray(65536, '7'));
  add("chunks of 65536 bytes in all",
      Head(ok + "Transfer-Encoding: chunked") + "8000\r\n" + QByteArray(32768, '1') + "\r\n8000\r\n" +
          QByteArray(32768, '2') + "\r\n0\r\n\r\n",
      false, done, none, QByteArray(32768, '1') + QByteArray(32768, '2'));

  // What the client is told while the response is incomplete.
  add("waiting for headers", ok, false, more, none, "", Next::ReadHead);
  add("waiting for the rest of a length body", Head(ok + "Content-Length: 2") + "2", false, more, none, "2",
      Next::ReadBody);
  add("waiting for the next chunk", Head(ok + "Transfer-Encoding: chunked") + "1\r\n2\r\n", false, more, none,
      "2", Next::ReadBody);
  add("discarding a slow 500 body", Head("HTTP/1.1 500 Oops\r\nContent-Length: 10") + "err", false, more,
      none, "", Next::DiscardBody);

  // Status lines and header blocks.
  add("line of 16385 bytes before LF", Head(ok + HeaderLineOf(16385)) + "2", true, failed,
      Failure::LineTooLong, "");
  add("status line without LF, 16385 bytes", QByteArray(16385, 'H'), false, failed, Failure::LineTooLong, "");
  add("no second word", Head("HTTP/1.1"), true, failed, Failure::NoStatusCode, "");
  add("empty second word", Head("HTTP/1.1  200 OK"), true, failed, Failure::NoStatusCode, "");
  add("signed code", Head("HTTP/1.1 +200 OK"), true, failed, Failure::NoStatusCode, "");
  add("letters in the code", Head("HTTP/1.1 2OO OK"), true, failed, Failure::NoStatusCode, "");
  add("empty status line", "\r\n", true, failed, Failure::NoStatusCode, "");
  add("closed before any byte", "", true, failed, Failure::HeadersCutOff, "");
  add("closed inside the headers", ok + "Content-Length: 1\r\n", true, failed, Failure::HeadersCutOff, "");

  // Redirects and failing statuses, after their bodies.
  add("301", Head("HTTP/1.1 301 Moved\r\nLocation: http://h/new.txt\r\nContent-Length: 1") + "9", false,
      failed, Failure::Redirect, "");
  add("302 with chunked body",
      Head("HTTP/1.1 302 Found\r\nTransfer-Encoding: chunked") + "1\r\n9\r\n0\r\n\r\n", false, failed,
      Failure::Redirect, "");
  add("Location on a 200", Head(ok + "Location: /inc2.txt\r\nContent-Length: 1") + "2", false, failed,
      Failure::Redirect, "");
  add("304", Head("HTTP/1.1 304 Not Modified"), false, failed, Failure::Status, "");
  add("101", Head("HTTP/1.1 101 Switching Protocols"), false, failed, Failure::Status, "");
  add("404", Head("HTTP/1.1 404 Not Found\r\nContent-Length: 9") + "not found", false, failed,
      Failure::Status, "");
  add("500 to the close", Head("HTTP/1.1 500 Oops") + "error", true, failed, Failure::Status, "");
  add("404 with a bad length keeps its reason", Head("HTTP/1.1 404 Not Found\r\nContent-Length: x"), false,
      failed, Failure::Status, "");

  // Lengths and chunk sizes.
  add("negative length", Head(ok + "Content-Length: -1") + "2", true, failed, Failure::BadLength, "");
  add("signed length", Head(ok + "Content-Length: +1") + "2", true, failed, Failure::BadLength, "");
  add("length with letters", Head(ok + "Content-Length: 1a") + "2", true, failed, Failure::BadLength, "");
  add("two lengths in one", Head(ok + "Content-Length: 1, 1") + "2", true, failed, Failure::BadLength, "");
  add("length over the cap", Head(ok + "Content-Length: 65537"), false, failed, Failure::BodyTooLarge, "");
  add("length past 64 bits", Head(ok + "Content-Length: 184467440737095516160"), false, failed,
      Failure::BodyTooLarge, "");
  add("chunk over the cap", Head(ok + "Transfer-Encoding: chunked") + "10001\r\n", false, failed,
      Failure::BodyTooLarge, "");
  add("chunk size past 64 bits", Head(ok + "Transfer-Encoding: chunked") + "100000000000000001\r\n", false,
      failed, Failure::BodyTooLarge, "");
  add("chunks over the cap together",
      Head(ok + "Transfer-Encoding: chunked") + "8000\r\n" + QByteArray(32768, '1') + "\r\n8000\r\n" +
          QByteArray(32768, '2') + "\r\n1\r\n",
      false, failed, Failure::BodyTooLarge, "");
  add("body to the close over the cap", ok + "\r\n" + QByteArray(65537, '1'), false, failed,
      Failure::BodyTooLarge, "");
  add("negative chunk size", Head(ok + "Transfer-Encoding: chunked") + "-1\r\n", false, failed,
      Failure::BadChunk, "");
  add("empty chunk size", Head(ok + "Transfer-Encoding: chunked") + "\r\n", false, failed, Failure::BadChunk,
      "");
  add("chunk size with junk", Head(ok + "Transfer-Encoding: chunked") + "1x\r\n2\r\n", false, failed,
      Failure::BadChunk, "");
  add("chunk size with a blank inside", Head(ok + "Transfer-Encoding: chunked") + "1 0\r\n", false, failed,
      Failure::BadChunk, "");
  add("chunk data longer than its size", Head(ok + "Transfer-Encoding: chunked") + "1\r\n2X\r\n", false,
      failed, Failure::BadChunk, "");

  // Cut short by the close.
  add("length body cut short", Head(ok + "Content-Length: 2") + "2", true, failed, Failure::BodyCutOff, "");
  add("chunk cut short", Head(ok + "Transfer-Encoding: chunked") + "2\r\n2", true, failed,
      Failure::BodyCutOff, "");
  add("closed before the last chunk", Head(ok + "Transfer-Encoding: chunked") + "1\r\n2\r\n", true, failed,
      Failure::BodyCutOff, "");
}

void TestHttpResponseReader::readsAlikeInAnySplit() {
  QFETCH(QByteArray, response);
  QFETCH(bool, close);
  QFETCH(Progress, progress);
  QFETCH(Failure, why);
  QFETCH(QByteArray, body);
  QFETCH(Next, next);
  QFETCH(int, unconsumed);

  const Outcome outcomes[] = {FeedWhole(response, close), FeedByteByByte(response, close)};
  for (const Outcome& got : outcomes) {
    QCOMPARE(got.progress, progress);
    QCOMPARE(got.why, why);
    QCOMPARE(got.body, body);
    QCOMPARE(got.next, next);
    QCOMPARE(got.waitMs, next == Next::DiscardBody ? jorvane::update::kDiscardWaitMs : -1);
    if (progress == Progress::Done) QCOMPARE(got.consumed, response.size() - unconsumed);
  }
}

void TestHttpResponseReader::repeatsItsOutcomeAfterTheEnd() {
  HttpResponseReader done;
  done.Feed("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n2");
  QCOMPARE(done.Feed("HTTP/1.1 500 Oops\r\n\r\n").consumed, std::size_t{0});
  QCOMPARE(done.FeedEnd(), Progress::Done);
  QCOMPARE(done.Body(), std::string("2"));

  HttpResponseReader failed;
  failed.Feed("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  QCOMPARE(failed.Feed("HTTP/1.1 200 OK\r\n\r\n2").progress, Progress::Failed);
  QCOMPARE(failed.FeedEnd(), Progress::Failed);
  QCOMPARE(failed.Why(), Failure::Status);
}

void TestHttpResponseReader::buildsTheRequestFromTheAddress_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QByteArray>("request");  // empty: no request is made

  auto request = [](const QByteArray& target, const QByteArray& host) {
    return "GET " + target + " HTTP/1.1\r\nContent-Type: text/html\r\nHost: " + host +
           "\r\nAccept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n";
  };
  QTest::newRow("version file") << "http://www.jorvane.com/inc.txt" << request("/inc.txt", "www.jorvane.com");
  QTest::newRow("port, query as written, no fragment")
      << "http://h.example:8080/a%20b/c.txt?x=1&y#top" << request("/a%20b/c.txt?x=1&y", "h.example:8080");
  QTest::newRow("port 80 written") << "http://h:80/x" << request("/x", "h");
  QTest::newRow("scheme in capitals, no path") << "HTTP://LocalHost" << request("/", "LocalHost");
  QTest::newRow("query without path") << "http://h?v=1" << request("/?v=1", "h");
  QTest::newRow("colon without port") << "http://h:/x" << request("/x", "h");
  QTest::newRow("https") << "https://h/inc.txt" << QByteArray();
  QTest::newRow("other scheme") << "ftp://h/inc.txt" << QByteArray();
  QTest::newRow("no scheme") << "h/inc.txt" << QByteArray();
  QTest::newRow("no host") << "http:///inc.txt" << QByteArray();
  QTest::newRow("port 0") << "http://h:0/" << QByteArray();
  QTest::newRow("port over 65535") << "http://h:65536/" << QByteArray();
  QTest::newRow("port with letters") << "http://h:8o/" << QByteArray();
}

void TestHttpResponseReader::buildsTheRequestFromTheAddress() {
  QFETCH(QString, address);
  QFETCH(QByteArray, request);
  const auto parsed = jorvane::update::ParseHttpAddress(address.toStdString());
  QCOMPARE(parsed.has_value(), !request.isEmpty());
  if (parsed) QCOMPARE(QByteArray::fromStdString(jorvane::update::BuildRequest(*parsed)), request);
}

JORVANE_QTEST_APPLESS_MAIN(TestHttpResponseReader)
#include "test_http_response_reader.moc"
