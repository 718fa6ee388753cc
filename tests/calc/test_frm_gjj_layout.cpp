// The calculator panel's look: every control where the layout puts it, the
// tab cycle, and the image buttons' pressed looks.
#include <QTest>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/UFrmGjj.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"
#include "tests/support/PanelControls.h"
#include "tests/support/QtTestMain.h"

using jorvane::calc::TFrmGjj;
using jorvane::testsupport::CheckPanelControl;
using jorvane::testsupport::PanelControl;
using jorvane::testsupport::StoredPanelControls;

namespace {

QImage Image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestFrmGjjLayout : public QObject {
  Q_OBJECT

 private slots:
  // Every control of the stored panel: class, place and size, text, font
  // and colour (the main window's FrmGjj1 is checked in tests/shell).
  void controls_data() {
    QTest::addColumn<int>("index");
    const QList<PanelControl>& controls = StoredPanelControls();
    for (int i = 0; i < controls.size(); ++i) QTest::addRow("%s", qPrintable(controls[i].name)) << i;
  }
  void controls() {
    QFETCH(int, index);
    TFrmGjj p;
    QCOMPARE(p.size(), QSize(899, 482));
    QCOMPARE(p.palette().color(QPalette::Window), QColor(Qt::white));
    CheckPanelControl(p, StoredPanelControls()[index]);
  }

  // An error message widens its label; the next calculation empties it again.
  void errorLabelsSizeToTheirText() {
    TFrmGjj p;
    p.TxtMonths->setText("x");
    p.TxtLoan->setText("10");
    p.BtnCalcClick();
    const int wide = p.LblMsg_2->width();
    QVERIFY(wide > 100);
    QCOMPARE(p.LblMsg_2->size(), p.LblMsg_2->sizeHint());
    p.TxtMonths->setText("6");
    p.BtnCalcClick();
    QVERIFY(p.LblMsg_2->text().isEmpty());
    QVERIFY(p.LblMsg_2->width() < wide);
  }

  void linkCursorAndFocus() {
    TFrmGjj p;
    // Labels, static texts and image buttons: only the link has its own
    // cursor, and none takes the focus.
    for (QWidget* w : p.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<jorvane::platform::ImageControl*>(w)) continue;
      QCOMPARE(w->testAttribute(Qt::WA_SetCursor), w == p.Label4);
      QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(p.Label4->cursor().shape(), Qt::PointingHandCursor);
  }

  // The tab cycle follows the layout's numbers, not the screen; the checked
  // radio button only; the decrease only while shown.
  void tabCycle_data() {
    QTest::addColumn<bool>("principalChecked");
    QTest::addColumn<bool>("declineShown");
    QTest::addColumn<QStringList>("cycle");
    const QStringList head{"TxtMonths",  "TxtRate",  "TxtLoan",   "TxtInterest",
                           "TxtPayment", "TxtTotal", "LVMakvora", "CmbMonths"};
    QTest::newRow("start") << false << false << head + QStringList{"RBtnBenXi"};
    QTest::newRow("equal principal checked") << true << false << head + QStringList{"RBtnBenJin"};
    QTest::newRow("decrease shown") << true << true << head + QStringList{"RBtnBenJin", "TxtDecline"};
  }
  void tabCycle() {
    QFETCH(bool, principalChecked);
    QFETCH(bool, declineShown);
    QFETCH(QStringList, cycle);
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    if (principalChecked) p.RBtnBenJin->setChecked(true);
    if (declineShown) {
      p.TxtLoan->setText("10");
      p.TxtMonths->setText("6");
      p.BtnCalcClick();
      QVERIFY(p.TxtDecline->isVisible());
    }
    p.TxtMonths->setFocus();
    QStringList forward{"TxtMonths"};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, cycle + QStringList{"TxtMonths"});
    QStringList backward{"TxtMonths"};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, QStringList{"TxtMonths"} + cycle.mid(1) + QStringList{"TxtMonths"});
  }

  // Press shows the pressed look; a left release over the button calculates
  // while that look is on view, then the normal look returns.
  void calcButtonSequence() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.TxtLoan->setText("10");
    p.TxtMonths->setText("6");
    const QImage pressed = Image(p.ImageList2.Draw(1)), normal = Image(p.ImageList2.Draw(0));
    QVERIFY(pressed != normal);
    QList<bool> pressedDuringCalc;
    connect(p.LVMakvora->model(), &QAbstractItemModel::modelReset, &p,
            [&] { pressedDuringCalc << (Image(p.BtnCalc->Picture()) == pressed); });

    QTest::mousePress(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(Image(p.BtnCalc->Picture()), pressed);
    QCOMPARE(p.BtnCalc->size(), QSize(75, 29));
    QTest::mouseRelease(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(pressedDuringCalc, QList<bool>{true});
    QCOMPARE(Image(p.BtnCalc->Picture()), normal);

    // Press, move off, release: no calculation, the normal look.
    QTest::mousePress(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(p.BtnCalc, QPoint(200, 10));
    QTest::mouseRelease(p.BtnCalc, Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(pressedDuringCalc.size(), 1);
    QCOMPARE(Image(p.BtnCalc->Picture()), normal);

    // A double click (press, release, second press as a double click,
    // release) calculates once, and its second press shows the pressed look.
    QTest::mouseClick(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(Image(p.BtnCalc->Picture()), pressed);
    QTest::mouseRelease(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(pressedDuringCalc.size(), 2);
    QCOMPARE(Image(p.BtnCalc->Picture()), normal);
  }

  // A right click swaps the looks but does not reset.
  void resetButtonRightClick() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.TxtRate->setText("5");
    QTest::mousePress(p.BtnReset, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(Image(p.BtnReset->Picture()), Image(p.ImageList2.Draw(3)));
    QTest::mouseRelease(p.BtnReset, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(Image(p.BtnReset->Picture()), Image(p.ImageList2.Draw(2)));
    QCOMPARE(p.TxtRate->text(), QString("5"));
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(p.TxtRate->text(), QString("3.25"));
  }
};

JORVANE_QTEST_MAIN(TestFrmGjjLayout)
#include "test_frm_gjj_layout.moc"
