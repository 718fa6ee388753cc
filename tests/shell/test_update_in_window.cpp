// The update check inside the real main window: the window is usable at once
// whatever the server does, and while the question is open.
#include <QtTest>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "calc/UFrmGjj.h"
#include "platform/ImageControl.h"
#include "platform/ShellLauncher.h"
#include "shell/UFrmMain.h"
#include "update/UOurThread.h"

namespace {

// Serves one fixed reply to every connection, or stays silent.
class VersionServer : public QTcpServer {
 public:
  explicit VersionServer(QByteArray reply) : reply_(std::move(reply)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        ++connections;
        held_ << s;
        if (reply_.isEmpty()) continue;  // silent: accept and never answer
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          if (!s->readAll().contains("\r\n\r\n")) return;
          s->write(reply_);
          s->disconnectFromHost();
        });
      }
    });
  }
  QString Address() const { return QString("http://127.0.0.1:%1/inc.txt").arg(serverPort()); }
  int connections = 0;

 private:
  QByteArray reply_;
  QList<QTcpSocket*> held_;
};

QMessageBox* OpenQuestion() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void Calculate(TFrmGjj& p) {
  p.TxtLoan->setText("10");
  p.TxtMonths->setText("6");
  p.TxtRate->setText("2.75");
  QTest::mouseClick(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
}

}  // namespace

class TestUpdateInWindow : public QObject {
  Q_OBJECT

  int launches_ = 0;

 private slots:
  void init() {
    launches_ = 0;
    jorvane::platform::SetLauncher([this](QWidget*, const QString&, const QString&) {
      ++launches_;
      return 0;
    });
  }
  void cleanup() { jorvane::platform::SetLauncher({}); }

  // A server that never answers: the window is there and calculates at once.
  void silentServer() {
    VersionServer server{QByteArray()};
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TFrmMain w;
    w.StartUpdateCheck = [&] { new jorvane::update::TOurThread(server.Address()); };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(server.connections, 1);
    Calculate(*w.FrmGjj1);
    QCOMPARE(w.FrmGjj1->TxtPayment->text(), QString("16800.60"));
    QVERIFY(OpenQuestion() == nullptr);
  }

  // A newer version: the question opens, the window stays usable beside it,
  // and No opens nothing and asks nothing more.
  void questionLeavesTheWindowUsable() {
    VersionServer server("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n2");
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TFrmMain w;
    w.StartUpdateCheck = [&] { new jorvane::update::TOurThread(server.Address()); };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(OpenQuestion() != nullptr);
    QMessageBox* box = OpenQuestion();
    QCOMPARE(box->windowTitle(), QString("Pellimor"));
    QCOMPARE(box->text(), QString("贷款利率调整、软件更新，去官网下载最新版软件？"));
    QVERIFY(w.isEnabled() && QApplication::activeModalWidget() == nullptr);

    Calculate(*w.FrmGjj1);
    QCOMPARE(w.FrmGjj1->TxtPayment->text(), QString("16800.60"));

    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    QTRY_VERIFY(OpenQuestion() == nullptr);
    QTest::qWait(300);
    QVERIFY(OpenQuestion() == nullptr);
    QCOMPARE(launches_, 0);
    QCOMPARE(server.connections, 1);
  }
};

QTEST_MAIN(TestUpdateInWindow)
#include "test_update_in_window.moc"
