#include "tests/support/PanelControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "calc/UFrmGjj.h"

namespace jorvane::testsupport {

const QList<PanelControl>& StoredPanelControls() {
  // name, class, left, top, width, height, text, face, pixel size, colour
  static const QList<PanelControl> controls = [] {
    const QString song = "宋体", sans = "MS Sans Serif", label = "jorvane::platform::Label",
                  edit = "QLineEdit", image = "jorvane::platform::ImageControl";
    QList<PanelControl> c;
    auto row = [&](const char* n, const QString& cls, QRect g, const QString& t, const QString& f, int px,
                   const QString& colour = QString()) {
      c.append({n, cls, g, t, f, px, colour});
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
    row("LVMakvora", "jorvane::schedule::ScheduleView", {389, 122, 488, 297}, "", song, 16);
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
    return c;
  }();
  return controls;
}

void CheckPanelControl(const calc::TFrmGjj& panel, const PanelControl& c) {
  auto* w = panel.findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly);
  QVERIFY(w);
  QCOMPARE(QString(w->metaObject()->className()), c.className);
  QCOMPARE(w->pos(), c.geometry.topLeft());
  if (c.geometry.width() >= 0) QCOMPARE(w->width(), c.geometry.width());
  if (c.geometry.height() >= 0) QCOMPARE(w->height(), c.geometry.height());
  if (auto* l = qobject_cast<QLabel*>(w)) {
    QCOMPARE(l->text(), c.text);
    if (c.geometry.width() < 0) QCOMPARE(l->size(), l->sizeHint());  // sized to its text
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) QCOMPARE(e->text(), c.text);
  if (auto* box = qobject_cast<QComboBox*>(w)) QCOMPARE(box->currentText(), c.text);
  if (auto* r = qobject_cast<QRadioButton*>(w)) QCOMPARE(r->text(), c.text);
  if (!c.face.isEmpty()) {
    QCOMPARE(w->font().family(), c.face);
    QCOMPARE(w->font().pixelSize(), c.pixels);
    QVERIFY(!w->font().bold() && !w->font().italic() && !w->font().underline());
  }
  if (!c.colour.isEmpty()) {
    const QPalette::ColorRole role =
        qobject_cast<QComboBox*>(w) ? QPalette::ButtonText : QPalette::WindowText;
    QCOMPARE(w->palette().color(role).name(), c.colour);
  }
}

}  // namespace jorvane::testsupport
