// The calculator panel's look: every control where the layout puts it, the
// tab cycle, and the image buttons' pressed looks.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/ScheduleView.h"
#include "calc/UFrmGjj.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "shell/UFrmMain.h"

namespace {

QImage Image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestFrmGjjLayout : public QObject {
  Q_OBJECT

 private slots:
  // name, class, left, top, width (-1: sizes itself), height, text, face,
  // pixel size, colour; once for the stored panel and once for the main
  // window's FrmGjj1, which differs in two places.
  void controls_data() {
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("colour");
    const QString song = "宋体", sans = "MS Sans Serif", label = "jorvane::platform::Label",
                  edit = "QLineEdit", image = "jorvane::platform::ImageControl";
    auto row = [&](const char* n, const QString& cls, QRect g, const QString& t, const QString& f, int px,
                   const QString& c = QString()) {
      QTest::addRow("%s", n) << false << QString(n) << cls << g << t << f << px << c;
      if (QString(n) == "Label3") g.setWidth(250);
      if (QString(n) == "RBtnBenJin") g.moveLeft(216);
      QTest::addRow("FrmGjj1/%s", n) << true << QString(n) << cls << g << t << f << px << c;
    };
    row("BtnCalc", image, {121, 261, 75, 29}, "", "", 0);
    row("BtnReset", image, {210, 261, 75, 29}, "", "", 0);
    row("Label1", label, {50, 322, -1, -1}, "说明：", sans, 11, "#808080");
    row("Label2", label, {73, 346, 250, 13}, "1、贷款期限和贷款利率可以手动输入；", sans, 11, "#808080");
    row("Label3", label, {73, 373, 264, 13}, "2、本计算器同样适用于商业贷款计算；", sans, 11, "#808080");
    row("Label4", label, {73, 399, 264, 13}, "3、附最新商业贷款和公积金贷款利率表。", sans, 11, "#0000ff");
    row("StaticText3", label, {19, 24, 100, 17}, "贷款金额：", song, 16);
    row("StaticText4", label, {19, 74, 100, 17}, "贷款期限：", song, 16);
    row("TxtMonths", edit, {121, 111, 64, 24}, "240", song, 16);
    row("TxtRate", edit, {121, 161, 88, 24}, "3.75", song, 16);
    row("StaticText12", label, {19, 164, 100, 17}, "贷款利率：", song, 16);
    row("TxtLoan", edit, {121, 21, 120, 24}, "", song, 16);
    row("StaticText13", label, {19, 211, 100, 17}, "还款方式：", song, 16);
    row("StaticText7", label, {389, 24, -1, -1}, "利息总额：", song, 16);
    row("LblPayment", label, {389, 74, -1, -1}, "每期月供：", song, 16);
    row("StaticText9", label, {647, 24, -1, -1}, "还款总额：", song, 16);
    row("TxtInterest", edit, {473, 21, 120, 24}, "", song, 16);
    row("TxtPayment", edit, {473, 71, 120, 24}, "", song, 16);
    row("TxtTotal", edit, {731, 21, 120, 24}, "", song, 16);
    row("LVMakvora", "jorvane::calc::ScheduleView", {389, 122, 488, 297}, "", song, 16);
    row("lblDecline", label, {647, 74, -1, -1}, "每月递减：", song, 16);
    row("CmbMonths", "jorvane::platform::ComboBox", {121, 71, 120, 24}, "20年(240期)", song, 16, "#800000");
    row("RBtnBenXi", "QRadioButton", {121, 211, 84, 17}, "等额本息", song, 16);
    row("RBtnBenJin", "QRadioButton", {229, 211, 84, 17}, "等额本金", song, 16);
    row("TxtDecline", edit, {731, 71, 120, 24}, "", song, 16);
    row("StaticText2", label, {195, 114, -1, -1}, "个月", song, 16);
    row("StaticText5", label, {219, 162, -1, -1}, "%(年利率)", song, 16);
    row("StaticText6", label, {251, 24, -1, -1}, "万元", song, 16);
    row("LblMsg_1", label, {121, 50, -1, -1}, "", sans, 11, "#ff0000");
    row("LblMsg_2", label, {121, 140, -1, -1}, "", sans, 11, "#ff0000");
    row("LblMsg_3", label, {121, 191, -1, -1}, "", sans, 11, "#ff0000");
  }
  void controls() {
    QFETCH(bool, hosted);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(QString, colour);
    TFrmGjj stored;
    TFrmMain window;
    TFrmGjj& p = hosted ? *window.FrmGjj1 : stored;
    if (hosted) {  // the hosted panel takes Panel1's size once laid out
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QCOMPARE(p.size(), hosted ? QSize(921, 425) : QSize(899, 482));
    QCOMPARE(p.palette().color(QPalette::Window), QColor(Qt::white));
    auto* w = p.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(w);
    QCOMPARE(QString(w->metaObject()->className()), className);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (geometry.width() >= 0) QCOMPARE(w->width(), geometry.width());
    if (geometry.height() >= 0) QCOMPARE(w->height(), geometry.height());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      QCOMPARE(l->text(), text);
      if (geometry.width() < 0) QCOMPARE(l->size(), l->sizeHint());  // sized to its text
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) QCOMPARE(e->text(), text);
    if (auto* c = qobject_cast<QComboBox*>(w)) QCOMPARE(c->currentText(), text);
    if (auto* r = qobject_cast<QRadioButton*>(w)) QCOMPARE(r->text(), text);
    if (!face.isEmpty()) {
      QCOMPARE(w->font().family(), face);
      QCOMPARE(w->font().pixelSize(), pixels);
      QVERIFY(!w->font().bold() && !w->font().italic() && !w->font().underline());
    }
    if (!colour.isEmpty()) {
      const QPalette::ColorRole role = qobject_cast<QComboBox*>(w) ? QPalette::ButtonText : QPalette::WindowText;
      QCOMPARE(w->palette().color(role).name(), colour);
    }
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
    const QStringList head{"TxtMonths", "TxtRate", "TxtLoan", "TxtInterest", "TxtPayment",
                           "TxtTotal", "LVMakvora", "CmbMonths"};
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

QTEST_MAIN(TestFrmGjjLayout)
#include "test_frm_gjj_layout.moc"
