// The calculator panel as the main window hosts it (FrmGjj1 on Panel1):
// every control where the stored layout puts it, but for the two the window
// sets for this instance.
#include <QTest>

#include "calc/UFrmGjj.h"
#include "shell/UFrmMain.h"
#include "tests/support/PanelControls.h"
#include "tests/support/QtTestMain.h"

using jorvane::calc::TFrmGjj;
using jorvane::shell::TFrmMain;
using jorvane::testsupport::CheckPanelControl;
using jorvane::testsupport::PanelControl;
using jorvane::testsupport::StoredPanelControls;

class TestFrmMainLayout : public QObject {
  Q_OBJECT

 private slots:
  void hostedPanelControls_data() {
    QTest::addColumn<int>("index");
    const QList<PanelControl>& controls = StoredPanelControls();
    for (int i = 0; i < controls.size(); ++i) QTest::addRow("FrmGjj1/%s", qPrintable(controls[i].name)) << i;
  }
  void hostedPanelControls() {
    QFETCH(int, index);
    PanelControl hosted = StoredPanelControls()[index];
    if (hosted.name == "Label3") hosted.geometry.setWidth(250);
    if (hosted.name == "RBtnBenJin") hosted.geometry.moveLeft(216);
    TFrmMain window;
    window.show();  // the hosted panel takes Panel1's size once laid out
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const TFrmGjj& p = *window.FrmGjj1;
    QCOMPARE(p.size(), QSize(921, 425));
    QCOMPARE(p.palette().color(QPalette::Window), QColor(Qt::white));
    CheckPanelControl(p, hosted);
  }
};

JORVANE_QTEST_MAIN(TestFrmMainLayout)
#include "test_frm_main_layout.moc"
