// The combined-loan window (组合贷款) and its entry on the panel's table,
// driven through their named controls as a user would, and checked against
// the numeric core's combined loan and against each part's own table; its
// months leave through the window's table menu, and Python's csv module
// reads them back as the sums of the two parts' tables.
#include <QTest>

#include <QAccessible>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "calc/UFrmGjj.h"
#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/NumberText.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/Programs.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ReadOnlyLook.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TableRows.h"

using jorvane::calc::TFrmGjj;
using jorvane::dialogs::TFrmCombined;
using jorvane::dialogs::TFrmPlan;
using jorvane::numeric::AmountCents;
using jorvane::numeric::CombinedLoan;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPart;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;
using jorvane::testsupport::CancelProgress;
using jorvane::testsupport::Child;
using jorvane::testsupport::ChooseFile;
using jorvane::testsupport::InModal;
using jorvane::testsupport::Output;
using jorvane::testsupport::ReadOnlyLookFault;
using jorvane::testsupport::TableRow;
using jorvane::testsupport::TableRows;
using jorvane::testsupport::WatchProgress;
using jorvane::testsupport::shown::Amount;
using jorvane::testsupport::shown::EI;
using jorvane::testsupport::shown::EP;
using jorvane::testsupport::shown::kInvalid;
using jorvane::testsupport::shown::Name;

namespace {

// An amount text in whole cents, for adding what two tables show.
qint64 Cents(const QString& amount) { return QString(amount).remove('.').toLongLong(); }
QString CentsText(qint64 cents) {
  return QString("%1%2.%3")
      .arg(cents < 0 ? "-" : "")
      .arg(std::abs(cents) / 100)
      .arg(std::abs(cents) % 100, 2, 10, QChar('0'));
}

// The 公积金 part as the panel hands it over.
jorvane::dialogs::PanelLoan Fund(RepaymentMethod method, int months, double loan, double rate) {
  return {nullptr, {method, months, loan, rate, {}}, {}};
}

TFrmCombined::State Business(const QString& loan, const QString& months, const QString& rate) {
  return {loan, months, rate, -1, {}, {}};
}

QStringList Results(const TFrmCombined& w) {
  QStringList r{Child<QLineEdit>(w, "TxtFirstTotal")->text(),
                Child<QLineEdit>(w, "TxtGjjPayment")->text(),
                Child<QLineEdit>(w, "TxtBizPayment")->text(),
                Child<QLineEdit>(w, "TxtInterest")->text(),
                Child<QLineEdit>(w, "TxtTotal")->text(),
                Child<QLineEdit>(w, "TxtLastMonth")->text(),
                Child<QLineEdit>(w, "TxtDecline")->text(),
                QString::number(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVCombined")))};
  if (TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVCombined")) > 0)
    r << TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"),
                  TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVCombined")) - 1);
  return r;
}

void AddEvent(TFrmPlan& w, const QString& month, const QString& amount, const QString& rate) {
  Child<QLineEdit>(w, "TxtEventMonth")->setText(month);
  Child<QLineEdit>(w, "TxtEventAmount")->setText(amount);
  Child<QLineEdit>(w, "TxtEventRate")->setText(rate);
  QTest::mouseClick(Child<QPushButton>(w, "BtnAddEvent"), Qt::LeftButton);
}

}  // namespace

class TestFrmCombined : public jorvane::testsupport::DialogFixture {
  Q_OBJECT

 private slots:
  // The entry is the menu's last; off with no schedule and after an
  // overflow. The window takes the panel's loan as the 公积金 part and the
  // panel's term for the 商业 part to start with, and shows the 商业 part it
  // was closed with when it opens again.
  void entryOnThePanelsMenu() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    auto* act = p.findChild<QAction*>("ActCombined");
    QVERIFY(act);
    QCOMPARE(act->text(), QString("组合贷款…"));
    // Before the loan window's entry, the last.
    const QList<QAction*> actions = p.ScheduleMenu()->Menu()->actions();
    QCOMPARE(actions.at(actions.size() - 2), act);
    QCOMPARE(actions.last()->objectName(), QString("ActLedger"));
    QVERIFY(!act->isEnabled());
    jorvane::testsupport::Calculate(p, "50", "240", "3.25", false);
    QVERIFY(act->isEnabled());

    QVERIFY(InModal<TFrmCombined>(
        [&] { act->trigger(); },
        [&](TFrmCombined& w) {
          QCOMPARE(w.objectName(), QString("FrmCombined"));
          QCOMPARE(w.windowTitle(), QString("组合贷款"));
          QCOMPARE(w.parentWidget(), p.window());
          QVERIFY(w.isModal());
          QCOMPARE(w.minimumSize(), w.maximumSize());
          QCOMPARE(
              QStringList(
                  {Child<QLineEdit>(w, "TxtGjjLoan")->text(), Child<QLineEdit>(w, "TxtGjjMonths")->text(),
                   Child<QLineEdit>(w, "TxtGjjRate")->text(), Child<QLineEdit>(w, "TxtMethod")->text()}),
              QStringList({"50", "240", "3.25", "等额本息"}));
          for (QLineEdit* e : {Child<QLineEdit>(w, "TxtGjjLoan"), Child<QLineEdit>(w, "TxtGjjMonths"),
                               Child<QLineEdit>(w, "TxtGjjRate"), Child<QLineEdit>(w, "TxtMethod"),
                               Child<QLineEdit>(w, "TxtTotal")})
            QVERIFY(e->isReadOnly());
          QCOMPARE(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm")->count(), p.CmbMonths->count());
          QCOMPARE(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm")->currentText(),
                   QString("20年(240期)"));
          QCOMPARE(Child<QLineEdit>(w, "TxtBizMonths")->text(), QString("240"));
          QVERIFY(Child<QLineEdit>(w, "TxtBizLoan")->text().isEmpty() &&
                  Child<QLineEdit>(w, "TxtBizRate")->text().isEmpty());
          QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(w, "TxtBizLoan"));
          QVERIFY(Child<QPushButton>(w, "BtnCalc")->isDefault());
          QCOMPARE(Child<jorvane::platform::Label>(w, "LblGjjEvents")->text(), QString("无调整"));
          // The panel's fonts and colours.
          for (QWidget* c : std::initializer_list<QWidget*>{
                   Child<QLineEdit>(w, "TxtBizLoan"), Child<jorvane::platform::ComboBox>(w, "CmbBizTerm"),
                   Child<QPushButton>(w, "BtnGjjPlan"),
                   Child<jorvane::schedule::ScheduleView>(w, "LVCombined")}) {
            QCOMPARE(c->font().family(), p.TxtLoan->font().family());
            QCOMPARE(c->font().pixelSize(), p.TxtLoan->font().pixelSize());
          }
          QCOMPARE(Child<jorvane::platform::Label>(w, "LblMsgBizRate")->font(), p.LblMsg_1->font());
          QCOMPARE(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm")->palette().color(QPalette::Text),
                   p.CmbMonths->palette().color(QPalette::Text));
          Child<QLineEdit>(w, "TxtBizLoan")->setText("80");
          Child<QLineEdit>(w, "TxtBizRate")->setText("4.2");
          QTest::keyClick(Child<QLineEdit>(w, "TxtBizRate"), Qt::Key_Return);
          QCOMPARE(Child<QLineEdit>(w, "TxtLastMonth")->text(), QString("240"));
        }));
    QVERIFY(p.findChild<TFrmCombined*>() == nullptr);
    QVERIFY(InModal<TFrmCombined>(
        [&] { act->trigger(); },
        [&](TFrmCombined& w) {
          QCOMPARE(QStringList({Child<QLineEdit>(w, "TxtBizLoan")->text(),
                                Child<QLineEdit>(w, "TxtBizMonths")->text(),
                                Child<QLineEdit>(w, "TxtBizRate")->text()}),
                   QStringList({"80", "240", "4.2"}));
          QVERIFY(
              Child<QLineEdit>(w, "TxtTotal")->text().isEmpty());  // the results are the next calculation's
        }));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));

    jorvane::testsupport::Calculate(p, "1.7E304", "10", "360", true);
    QVERIFY(!act->isEnabled());
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!act->isEnabled());
  }

  // 公积金 and 商业 of different terms: the CSV file, read by Python's csv module, is
  // month by month the sum of the two parts' tables (a part adds nothing
  // after its end), under the combined header; the pages name both parts.
  void csvIsTheSumOfThePartsTables() {
    TFrmGjj p;
    p.show();
    jorvane::testsupport::Calculate(p, "50", "240", "3.25", false);
    const QString csv = dir_.filePath("combined.csv"), pdf = dir_.filePath("combined.pdf");
    QString offered;
    int rows = 0;
    QVERIFY(InModal<TFrmCombined>([&] { p.findChild<QAction*>("ActCombined")->trigger(); },
                                  [&](TFrmCombined& w) {
                                    Child<QLineEdit>(w, "TxtBizLoan")->setText("80");
                                    Child<jorvane::platform::ComboBox>(w, "CmbBizTerm")->setFocus();
                                    for (int i = 0; i < 10; ++i)
                                      QTest::keyClick(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm"),
                                                      Qt::Key_Down);  // 30年(360期)
                                    QCOMPARE(Child<QLineEdit>(w, "TxtBizMonths")->text(), QString("360"));
                                    Child<QLineEdit>(w, "TxtBizRate")->setText("4.2");
                                    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
                                    rows = TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"));
                                    offered = ChooseFile(csv, [&] {
                                                w.ScheduleMenu()->ActExportCsv->trigger();
                                              }).offered;
                                    QVERIFY(w.ScheduleMenu()->ExportPdf(pdf));
                                  }));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(offered, QString("组合贷款_公积金50万_商业80万_360期.csv"));
    QCOMPARE(rows, 360);

    LoanPlan parts[] = {LoanPlan(LoanInputs{EI, 240, 50, 3.25, {}}),
                        LoanPlan(LoanInputs{EI, 360, 80, 4.2, {}})};
    for (LoanPlan& part : parts) QCOMPARE(part.Run(), Schedule::Outcome::Complete);
    const QJsonObject read = QJsonDocument::fromJson(Output("python3", {READ_CSV_SCRIPT, csv})).object();
    QVERIFY(read.value("bom").toBool() && read.value("crlf").toBool());
    const QJsonArray records = read.value("rows").toArray();
    QCOMPARE(records.size(), 361);
    QCOMPARE(records.at(0).toVariant().toStringList(),
             (QStringList{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金", "公积金偿还本息",
                          "商业偿还本息"}));
    for (int i = 0; i < 360; ++i) {
      QStringList expected{QString::number(i + 1)};
      QStringList own[2];
      for (int k = 0; k < 2; ++k) {
        const ScheduleRow r = i < parts[k].RowCount() ? parts[k].Row(i) : ScheduleRow{};
        own[k] = {Amount(r.payment), Amount(r.interest), Amount(r.principal), Amount(r.remaining)};
      }
      for (int c = 0; c < 4; ++c) expected << CentsText(Cents(own[0][c]) + Cents(own[1][c]));
      expected << own[0][0] << own[1][0];
      QCOMPARE(records.at(i + 1).toVariant().toStringList(), expected);
    }
    QCOMPARE(records.at(241).toVariant().toStringList().value(5), QString("0.00"));

    const QString first = QString::fromUtf8(Output("pdftotext", {"-layout", pdf, "-"})).section(u'\f', 0, 0);
    for (const char* line : {"组合贷款还款计划", "还款方式：等额本息",
                             "公积金贷款：贷款金额 50 万元，贷款期限 240 个月，贷款利率 3.25%(年利率)",
                             "商业贷款：贷款金额 80 万元，贷款期限 360 个月，贷款利率 4.2%(年利率)",
                             "首月月供合计：", "最后一期：360", "公积金偿还本息", "商业偿还本息"})
      QVERIFY2(first.contains(QString::fromUtf8(line)), line);
  }

  // Every figure and month is the core's combined loan of the same parts,
  // for both methods; the captions follow the method.
  void figuresAreTheCores_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("installments") << int(EI);
    QTest::newRow("principal") << int(EP);
  }
  void figuresAreTheCores() {
    QFETCH(int, method);
    const auto m = RepaymentMethod(method);
    TFrmCombined w(Fund(m, 360, 60, 3.1), Business("40", "240", "3.5"));
    w.show();
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    CombinedLoan core(LoanInputs{m, 360, 60, 3.1, {}}, LoanInputs{m, 240, 40, 3.5, {}});
    QCOMPARE(core.Run(), Schedule::Outcome::Complete);
    QCOMPARE(Child<QLineEdit>(w, "TxtFirstTotal")->text(), Amount(core.Original().payment));
    QCOMPARE(Child<QLineEdit>(w, "TxtGjjPayment")->text(),
             Amount(core.Part(LoanPart::Fund).Original().payment));
    QCOMPARE(Child<QLineEdit>(w, "TxtBizPayment")->text(),
             Amount(core.Part(LoanPart::Commercial).Original().payment));
    QCOMPARE(Child<QLineEdit>(w, "TxtInterest")->text(), Amount(core.Results().interest));
    QCOMPARE(Child<QLineEdit>(w, "TxtTotal")->text(), Amount(core.Results().total));
    QCOMPARE(Child<QLineEdit>(w, "TxtLastMonth")->text(), QString("360"));
    QCOMPARE(Child<QLineEdit>(w, "TxtDecline")->isVisible(), m == EP);
    QCOMPARE(Child<QLineEdit>(w, "TxtDecline")->text(),
             m == EP ? Amount(core.Original().decline) : QString());
    QCOMPARE(Child<jorvane::platform::Label>(w, "LblGjjPayment")->text(),
             m == EP ? QString("公积金首月月供：") : QString("公积金每期月供："));
    QCOMPARE(Name(Child<QLineEdit>(w, "TxtBizPayment")),
             m == EP ? QString("商业首月月供") : QString("商业每期月供"));
    if (m == EI) QCOMPARE(Child<QLineEdit>(w, "TxtFirstTotal")->text(), QString("4881.94"));
    QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVCombined")), 360);
    for (const int i : {0, 1, 238, 239, 240, 359}) {
      const auto row = core.Row(i);
      QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"), i),
               (QStringList{QString::number(row.month), Amount(row.payment), Amount(row.interest),
                            Amount(row.principal), Amount(row.remaining), Amount(row.fundPayment),
                            Amount(row.commercialPayment)}));
    }
  }

  // The 商业 fields are read as the panel's are, the first invalid one
  // reported and focused; the results stay as they were. A term of 0 is the
  // arithmetic's error, shown as the panel shows it.
  void businessFieldMessages_data() {
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("field");
    QTest::newRow("no loan") << ""
                             << "360"
                             << "4.2"
                             << "TxtBizLoan";
    QTest::newRow("loan in words") << "八十"
                                   << "360"
                                   << "4.2"
                                   << "TxtBizLoan";
    QTest::newRow("no term") << "80"
                             << ""
                             << "4.2"
                             << "TxtBizMonths";
    QTest::newRow("term with decimals") << "80"
                                        << "36.5"
                                        << "4.2"
                                        << "TxtBizMonths";
    QTest::newRow("no rate") << "80"
                             << "360"
                             << " "
                             << "TxtBizRate";
    QTest::newRow("negative rate") << "80"
                                   << "360"
                                   << "-4.2"
                                   << "TxtBizRate";
    QTest::newRow("the first of two") << ""
                                      << "360"
                                      << ""
                                      << "TxtBizLoan";
  }
  void businessFieldMessages() {
    QFETCH(QString, loan);
    QFETCH(QString, months);
    QFETCH(QString, rate);
    QFETCH(QString, field);
    TFrmCombined w(Fund(EI, 240, 50, 3.25), Business("80", "360", "4.2"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    const QStringList before = Results(w);
    Child<QLineEdit>(w, "TxtBizLoan")->setText(loan);
    Child<QLineEdit>(w, "TxtBizMonths")->setText(months);
    Child<QLineEdit>(w, "TxtBizRate")->setText(rate);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    const std::pair<QLineEdit*, jorvane::platform::Label*> fields[] = {
        {Child<QLineEdit>(w, "TxtBizLoan"), Child<jorvane::platform::Label>(w, "LblMsgBizLoan")},
        {Child<QLineEdit>(w, "TxtBizMonths"), Child<jorvane::platform::Label>(w, "LblMsgBizMonths")},
        {Child<QLineEdit>(w, "TxtBizRate"), Child<jorvane::platform::Label>(w, "LblMsgBizRate")}};
    for (const auto& [edit, label] : fields) {
      const bool reported = edit->objectName() == field;
      QCOMPARE(label->text(), reported ? kInvalid : QString());
      QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
               reported ? kInvalid : QString());
      if (reported) QCOMPARE(w.focusWidget(), edit);
    }
    QCOMPARE(Results(w), before);
    QVERIFY(shown_.isEmpty());
    // The 商业 part's events cannot be edited before its fields read.
    QVERIFY(!InModal<TFrmPlan>(
        [&] { QTest::mouseClick(Child<QPushButton>(w, "BtnBizPlan"), Qt::LeftButton); }, [](TFrmPlan&) {}));

    Child<QLineEdit>(w, "TxtBizLoan")->setText("80");
    Child<QLineEdit>(w, "TxtBizMonths")->setText("0");
    Child<QLineEdit>(w, "TxtBizRate")->setText("4.2");
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(shown_, QStringList{"Jorvane: Floating point division by zero."});
    QCOMPARE(Results(w), before);
  }

  // Each part's 调整 button opens the plan window for that part; the events
  // it is closed with travel with the combined loan, into its calculation
  // and into the next opening. An event the core refuses names its part.
  void partsCarryTheirEvents() {
    TFrmCombined w(Fund(EI, 240, 50, 3.25), Business("80", "360", "4.2"));
    w.show();
    QVERIFY(InModal<TFrmPlan>([&] { QTest::mouseClick(Child<QPushButton>(w, "BtnBizPlan"), Qt::LeftButton); },
                              [&](TFrmPlan& plan) {
                                QCOMPARE(plan.windowTitle(), QString("商业部分调整"));
                                QCOMPARE(plan.parentWidget(), &w);
                                QCOMPARE(QStringList({Child<QLineEdit>(plan, "TxtLoan")->text(),
                                                      Child<QLineEdit>(plan, "TxtMonths")->text(),
                                                      Child<QLineEdit>(plan, "TxtRate")->text()}),
                                         QStringList({"80", "360", "4.2"}));
                                AddEvent(plan, "12", "", "3.9");
                              }));
    QVERIFY(InModal<TFrmPlan>([&] { QTest::mouseClick(Child<QPushButton>(w, "BtnGjjPlan"), Qt::LeftButton); },
                              [&](TFrmPlan& plan) {
                                QCOMPARE(plan.windowTitle(), QString("公积金部分调整"));
                                QCOMPARE(Child<QLineEdit>(plan, "TxtLoan")->text(), QString("50"));
                                AddEvent(plan, "24", "5", "");
                                AddEvent(plan, "36", "", "3.1");
                              }));
    QCOMPARE(Child<jorvane::platform::Label>(w, "LblBizEvents")->text(), QString("1 项调整"));
    QCOMPARE(Child<jorvane::platform::Label>(w, "LblGjjEvents")->text(), QString("2 项调整"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Child<QPushButton>(w, "BtnGjjPlan"))
                 ->text(QAccessible::Description),
             QString("2 项调整"));
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    CombinedLoan core(LoanInputs{EI, 240, 50, 3.25, {{24, PlanPrepayment{5}, {}}, {36, {}, 3.1}}},
                      LoanInputs{EI, 360, 80, 4.2, {{12, {}, 3.9}}});
    QCOMPARE(core.Run(), Schedule::Outcome::Complete);
    QCOMPARE(Child<QLineEdit>(w, "TxtInterest")->text(), Amount(core.Results().interest));
    QCOMPARE(Child<QLineEdit>(w, "TxtTotal")->text(), Amount(core.Results().total));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"), 24).value(1),
             Amount(core.Row(24).payment));
    // The first months after each part's events are marked.
    QCOMPARE(Child<jorvane::schedule::ScheduleView>(w, "LVCombined")
                 ->model()
                 ->index(12, 0)
                 .data(Qt::AccessibleDescriptionRole)
                 .toString(),
             QString("调整后首期：商业贷款第 12 期后年利率改为 3.9%"));
    QVERIFY(!Child<jorvane::schedule::ScheduleView>(w, "LVCombined")
                 ->model()
                 ->index(11, 0)
                 .data(Qt::AccessibleDescriptionRole)
                 .isValid());
    QCOMPARE(w.Remembered().fundEvents.size(), std::size_t{2});

    // A pay-off of the 商业 part, then an event after it.
    QVERIFY(InModal<TFrmPlan>([&] { QTest::mouseClick(Child<QPushButton>(w, "BtnBizPlan"), Qt::LeftButton); },
                              [&](TFrmPlan& plan) {
                                QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(plan, "LVEvents")),
                                         1);  // the event it was closed with
                                AddEvent(plan, "6", "1000", "");
                              }));
    const QStringList before = Results(w);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(shown_, QStringList{"Jorvane: 商业贷款第 12 期后的调整无法进行：第 6 期后已一次还清。"});
    QCOMPARE(Results(w), before);
  }

  // Enter in a field calculates, Esc closes; a preset picked fills the
  // months and leaves the typed rate alone.
  void keys() {
    TFrmCombined w(Fund(EI, 240, 50, 3.25), Business("80", "", "4.2"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Child<jorvane::platform::ComboBox>(w, "CmbBizTerm")->setFocus();
    QTest::keyClick(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm"),
                    Qt::Key_Down);  // from none to 半年(6期)
    QCOMPARE(Child<QLineEdit>(w, "TxtBizMonths")->text(), QString("6"));
    QCOMPARE(Child<QLineEdit>(w, "TxtBizRate")->text(), QString("4.2"));
    QTest::keyClick(Child<QLineEdit>(w, "TxtBizMonths"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Child<QLineEdit>(w, "TxtLastMonth")->text(), QString("240"));
    QCOMPARE(w.Remembered().bizTerm, 0);
    QTest::keyClick(Child<QLineEdit>(w, "TxtBizLoan"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  // Tab goes through the window as it reads, and round again.
  void tabOrder_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("installments") << int(EI);
    QTest::newRow("principal, with the decline") << int(EP);
  }
  void tabOrder() {
    QFETCH(int, method);
    TFrmCombined w(Fund(RepaymentMethod(method), 240, 50, 3.25), Business("80", "360", "4.2"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList order{"TxtGjjLoan",  "TxtGjjMonths", "TxtGjjRate",    "TxtMethod",     "BtnGjjPlan",
                      "TxtBizLoan",  "CmbBizTerm",   "TxtBizMonths",  "TxtBizRate",    "BtnBizPlan",
                      "BtnCalc",     "BtnClose",     "TxtFirstTotal", "TxtGjjPayment", "TxtBizPayment",
                      "TxtInterest", "TxtTotal",     "TxtLastMonth"};
    if (method == int(EP)) order << "TxtDecline";
    order << "LVCombined"
          << "TxtGjjLoan";
    Child<QLineEdit>(w, "TxtGjjLoan")->setFocus();
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
  }

  // A long 公积金 part shows the progress dialog; cancelling leaves the
  // window as it was, the typed texts included. Long on any machine: the
  // dialog comes after 300 ms, and a fast one calculates 10^8 months in
  // little more.
  void cancelLongCalculation() {
    TFrmCombined w(Fund(EP, 1000000000, 100, 3.25), Business(" 1 ", "6", "3"));
    w.show();
    QVERIFY(WatchProgress(&w, "CalcProgress", CancelProgress,
                          [&] { QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton); }));
    QVERIFY(shown_.isEmpty());
    QCOMPARE(Child<QLineEdit>(w, "TxtBizLoan")->text(), QString(" 1 "));
    QCOMPARE(Results(w), (QStringList{"", "", "", "", "", "", "", "0"}));
  }

  // The 公积金 part is the panel's loan, given: its fields look read-only
  // (and the 商业 part's, typed here, do not).
  void fundLooksReadOnly() {
    TFrmCombined w(Fund(EP, 240, 50, 3.25), Business("80", "360", "4.2"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (QLineEdit* edit : {Child<QLineEdit>(w, "TxtGjjLoan"), Child<QLineEdit>(w, "TxtGjjMonths"),
                            Child<QLineEdit>(w, "TxtGjjRate"), Child<QLineEdit>(w, "TxtMethod")}) {
      const QString fault = ReadOnlyLookFault(edit);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY(!ReadOnlyLookFault(Child<QLineEdit>(w, "TxtBizLoan")).isEmpty());
    QCOMPARE(Child<QLineEdit>(w, "TxtMethod")->text(), QString("等额本金"));
  }

  // A screen reader finds every field by its part, caption and unit, the
  // presets by their caption, and the combined table's cells under their
  // headers.
  void accessibleNames() {
    TFrmCombined w(Fund(EI, 240, 50, 3.25), Business("80", "360", "4.2"));
    w.show();
    const std::pair<QWidget*, const char*> names[] = {
        {Child<QLineEdit>(w, "TxtGjjLoan"), "公积金贷款金额（万元）"},
        {Child<QLineEdit>(w, "TxtGjjMonths"), "公积金贷款期限（月）"},
        {Child<QLineEdit>(w, "TxtGjjRate"), "公积金贷款利率（%，年利率）"},
        {Child<QLineEdit>(w, "TxtMethod"), "还款方式"},
        {Child<QPushButton>(w, "BtnGjjPlan"), "公积金部分调整…"},
        {Child<QLineEdit>(w, "TxtBizLoan"), "商业贷款金额（万元）"},
        {Child<QLineEdit>(w, "TxtBizMonths"), "商业贷款期限（月）"},
        {Child<QLineEdit>(w, "TxtBizRate"), "商业贷款利率（%，年利率）"},
        {Child<QPushButton>(w, "BtnBizPlan"), "商业部分调整…"},
        {Child<QLineEdit>(w, "TxtFirstTotal"), "首月月供合计"},
        {Child<QLineEdit>(w, "TxtGjjPayment"), "公积金每期月供"},
        {Child<QLineEdit>(w, "TxtBizPayment"), "商业每期月供"},
        {Child<QLineEdit>(w, "TxtInterest"), "利息总额"},
        {Child<QLineEdit>(w, "TxtTotal"), "还款总额"},
        {Child<QLineEdit>(w, "TxtLastMonth"), "最后一期"},
        {Child<jorvane::schedule::ScheduleView>(w, "LVCombined"), "组合贷款还款计划"},
    };
    for (const auto& [c, name] : names) QCOMPARE(Name(c), QString::fromUtf8(name));
    const auto labels =
        QAccessible::queryAccessibleInterface(Child<jorvane::platform::ComboBox>(w, "CmbBizTerm"))
            ->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QString("贷款期限："));

    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QAccessibleTableInterface* t =
        QAccessible::queryAccessibleInterface(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"))
            ->tableInterface();
    QCOMPARE(t->columnCount(), 7);
    QCOMPARE(t->rowCount(), 360);
    QAccessibleInterface* cell = t->cellAt(0, 6);
    QCOMPARE(cell->text(QAccessible::Name),
             TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVCombined"), 0).value(6));
    QCOMPARE(cell->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
             QString("商业偿还本息"));
  }
};

JORVANE_QTEST_MAIN(TestFrmCombined)
#include "test_frm_combined.moc"
