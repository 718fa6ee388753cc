// The update check inside the real main window: the window is usable at once
// whatever the server does, and while the question is open.
#include <QTest>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "calc/UFrmGjj.h"
#include "platform/ImageControl.h"
#include "shell/UFrmMain.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"
#include "update/UOurThread.h"

using jorvane::calc::TFrmGjj;
using jorvane::shell::TFrmMain;
using jorvane::testsupport::VisibleMessageBox;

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

// The worked loan, calculated with a click on 计算.
void Calculate(TFrmGjj& p) {
  jorvane::testsupport::Enter(p, "10", "6", "2.75");
  QTest::mouseClick(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
}

}  // namespace

class TestUpdateInWindow : public QObject {
  Q_OBJECT

  int launches_ = 0;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void init() {
    launches_ = 0;
    standIns_.Launches([this](QWidget*, const QString&, const QString&) {
      ++launches_;
      return 0;
    });
  }
  void cleanup() { standIns_.Restore(); }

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
    QVERIFY(VisibleMessageBox() == nullptr);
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
    QTRY_VERIFY(VisibleMessageBox() != nullptr);
    QMessageBox* box = VisibleMessageBox();
    QCOMPARE(box->windowTitle(), QString("Pellimor"));
    QCOMPARE(box->text(), QString("贷款利率调整、软件更新，去官网下载最新版软件？"));
    QVERIFY(w.isEnabled() && QApplication::activeModalWidget() == nullptr);

    Calculate(*w.FrmGjj1);
    QCOMPARE(w.FrmGjj1->TxtPayment->text(), QString("16800.60"));

    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    QTRY_VERIFY(VisibleMessageBox() == nullptr);
    QTest::qWait(jorvane::testsupport::kNothingMoreMs);
    QVERIFY(VisibleMessageBox() == nullptr);
    QCOMPARE(launches_, 0);
    QCOMPARE(server.connections, 1);
  }
};

JORVANE_QTEST_MAIN(TestUpdateInWindow)
#include "test_update_in_window.moc"
