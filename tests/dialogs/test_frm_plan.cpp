// The plan window (调整还款计划) and its entry on the panel's table, driven
// through their named controls as a user would, and checked against the
// numeric core's own plan of the same loan and events; its months leave
// through the window's table menu and are read back by Python's csv module
// and poppler.
#include <QTest>

#include <QAccessible>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include <optional>

#include "calc/UFrmGjj.h"
#include "dialogs/PlanEntry.h"
#include "dialogs/UFrmPlan.h"
#include "numeric/LoanPlan.h"
#include "numeric/NumberText.h"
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
using jorvane::dialogs::TFrmPlan;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::PlanRefused;
using jorvane::numeric::PlanResults;
using jorvane::numeric::PrepayChoice;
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
using jorvane::testsupport::shown::CoreRow;
using jorvane::testsupport::shown::EI;
using jorvane::testsupport::shown::EP;
using jorvane::testsupport::shown::kInvalid;
using jorvane::testsupport::shown::Name;

namespace {

TFrmPlan::Subject Subject(LoanInputs loan) {
  return {std::move(loan),
          "调整还款计划",
          "调整后的还款计划",
          {"贷款金额：10 万元"},
          "还款计划_10万_12期_调整后"};
}

// An event typed into the form and added with the button.
void Add(TFrmPlan& w, const QString& month, const QString& amount, const QString& rate, bool lower = false) {
  Child<QLineEdit>(w, "TxtEventMonth")->setText(month);
  Child<QLineEdit>(w, "TxtEventAmount")->setText(amount);
  Child<QLineEdit>(w, "TxtEventRate")->setText(rate);
  (lower ? Child<QRadioButton>(w, "RBtnLower") : Child<QRadioButton>(w, "RBtnShorten"))->setChecked(true);
  QTest::mouseClick(Child<QPushButton>(w, "BtnAddEvent"), Qt::LeftButton);
}

QStringList EventRows(const TFrmPlan& w) {
  QStringList rows;
  for (int i = 0; i < TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")); ++i)
    rows << TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVEvents"), i).join('|');
  return rows;
}

// Every result the window shows, to compare before and after.
QStringList Results(const TFrmPlan& w) {
  QStringList r{Child<QLineEdit>(w, "TxtNewEnd")->text(),
                Child<QLineEdit>(w, "TxtSavedMonths")->text(),
                Child<QLineEdit>(w, "TxtNewInterest")->text(),
                Child<QLineEdit>(w, "TxtSavedInterest")->text(),
                Child<QLineEdit>(w, "TxtNewTotal")->text(),
                Child<jorvane::platform::Label>(w, "LblPayoff")->text(),
                QString::number(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan"))),
                QString::number(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVSegments")))};
  if (TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")) > 0)
    r << TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVPlan"),
                  TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")) - 1);
  return r;
}

LoanPlan Completed(LoanInputs inputs) {
  LoanPlan plan(std::move(inputs));
  if (plan.Run() != Schedule::Outcome::Complete) qFatal("the core's plan did not complete");
  return plan;
}

PlanEvent Prepay(int month, double amount, PrepayChoice choice, std::optional<double> rate = {}) {
  return {month, PlanPrepayment{amount, choice}, rate};
}

// The window shows exactly the core's plan: every result, every segment,
// the months (all of them up to `every`, else samples), and which months are
// marked as the first after an event (shaded, their note their tooltip and
// description, the line under the table there while any is).
void CheckAgainstCore(const TFrmPlan& w, const LoanPlan& plan, int every = 400) {
  const PlanResults r = plan.Results();
  QCOMPARE(Child<QLineEdit>(w, "TxtNewEnd")->text(), QString::number(r.lastMonth));
  QCOMPARE(Child<QLineEdit>(w, "TxtSavedMonths")->text(), QString::number(r.savedMonths));
  QCOMPARE(Child<QLineEdit>(w, "TxtNewInterest")->text(), Amount(r.interest));
  QCOMPARE(Child<QLineEdit>(w, "TxtSavedInterest")->text(), Amount(r.savedInterest));
  QCOMPARE(Child<QLineEdit>(w, "TxtNewTotal")->text(), Amount(r.total));
  QCOMPARE(Child<jorvane::platform::Label>(w, "LblPayoff")->isVisible(), r.payoffMonth.has_value());

  QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVSegments")), int(plan.Segments().size()));
  for (std::size_t i = 0; i < plan.Segments().size(); ++i) {
    const auto& s = plan.Segments()[i];
    QStringList cells{s.firstMonth == s.lastMonth ? QString::number(s.firstMonth)
                                                  : QString("%1–%2").arg(s.firstMonth).arg(s.lastMonth),
                      QString::fromStdU16String(jorvane::numeric::NormalForm(s.annualRate, u'.')),
                      Amount(s.payment)};
    if (plan.Method() == EP) cells << Amount(plan.SegmentDecline(i));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVSegments"), int(i)), cells);
  }

  QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")), plan.RowCount());
  const int last = plan.RowCount() - 1;
  std::vector<int> rows;
  if (plan.RowCount() <= every) {
    for (int i = 0; i <= last; ++i) rows.push_back(i);
  } else {
    rows = {0, 1, last / 3, last / 2, last - 1, last};
  }
  for (const auto& s : plan.Segments()) rows.push_back(s.firstMonth - 1);
  const QAbstractItemModel* m = Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->model();
  for (const int i : rows) {
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVPlan"), i), CoreRow(plan.Row(i)));
    const auto segment = std::find_if(plan.Segments().begin(), plan.Segments().end(),
                                      [&](const auto& s) { return s.firstMonth == i + 1; });
    const bool marked = segment != plan.Segments().end() && segment->event >= 0;
    QCOMPARE(m->index(i, 0).data(Qt::BackgroundRole).isValid(), marked);
    QCOMPARE(m->index(i, 2).data(Qt::AccessibleDescriptionRole).toString().startsWith("调整后首期：第 "),
             marked);
    QCOMPARE(m->index(i, 3).data(Qt::ToolTipRole), m->index(i, 3).data(Qt::AccessibleDescriptionRole));
  }
  QCOMPARE(Child<jorvane::platform::Label>(w, "LblShadeNote")->isVisible(),
           std::any_of(plan.Segments().begin(), plan.Segments().end(),
                       [](const auto& s) { return s.event >= 0; }));
}

}  // namespace

class TestFrmPlan : public jorvane::testsupport::DialogFixture {
  Q_OBJECT

 private slots:
  // The entry is the menu's last but one, after the prepayment; off with no
  // schedule and after an overflow; it opens the window for the row's month,
  // or the month of the row under the pointer when the mouse opened the menu.
  void entryOnThePanelsMenu() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QMenu* menu = p.ScheduleMenu()->Menu();
    auto* entry = p.findChild<jorvane::dialogs::PlanEntry*>();
    QVERIFY(entry);
    QAction* act = entry->ActPlan;
    QCOMPARE(act->objectName(), QString("ActPlan"));
    QCOMPARE(act->text(), QString("调整还款计划…"));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.at(actions.size() - 4)->objectName(), QString("ActPrepay"));
    QCOMPARE(actions.at(actions.size() - 3), act);
    QVERIFY(!act->isEnabled());

    jorvane::testsupport::Calculate(p, "10", "12", "4.9", false);
    QVERIFY(act->isEnabled());
    QCOMPARE(entry->Month(), 0);  // a new schedule has no current row
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(5, 0));
    QCOMPARE(entry->Month(), 6);
    // The right button on the third month: that month, not the current one.
    const QPoint third = p.LVMakvora->visualRect(p.LVMakvora->model()->index(2, 1)).center();
    QTest::mouseClick(p.windowHandle(), Qt::RightButton, {}, p.LVMakvora->viewport()->mapTo(&p, third));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(entry->Month(), 3);
    menu->close();

    const bool seen = InModal<TFrmPlan>(
        [&] { act->trigger(); },
        [&](TFrmPlan& w) {
          QCOMPARE(w.objectName(), QString("FrmPlan"));
          QCOMPARE(w.windowTitle(), QString("调整还款计划"));
          QCOMPARE(w.parentWidget(), p.window());
          QVERIFY(w.isModal());
          QCOMPARE(w.minimumSize(), w.maximumSize());
          QCOMPARE(
              QStringList({Child<QLineEdit>(w, "TxtLoan")->text(), Child<QLineEdit>(w, "TxtMonths")->text(),
                           Child<QLineEdit>(w, "TxtRate")->text(), Child<QLineEdit>(w, "TxtMethod")->text()}),
              QStringList({"10", "12", "4.9", "等额本息"}));
          for (QLineEdit* e : {Child<QLineEdit>(w, "TxtLoan"), Child<QLineEdit>(w, "TxtMonths"),
                               Child<QLineEdit>(w, "TxtRate"), Child<QLineEdit>(w, "TxtMethod"),
                               Child<QLineEdit>(w, "TxtNewEnd"), Child<QLineEdit>(w, "TxtNewTotal")})
            QVERIFY(e->isReadOnly());
          QCOMPARE(Child<QLineEdit>(w, "TxtEventMonth")->text(), QString("3"));
          QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(w, "TxtEventMonth"));
          QVERIFY(Child<QPushButton>(w, "BtnCalc")->isDefault());
          QVERIFY(Child<QRadioButton>(w, "RBtnShorten")->isChecked());
          // The panel's fonts: the input font, the note font in red for messages.
          for (QWidget* c : std::initializer_list<QWidget*>{
                   Child<QLineEdit>(w, "TxtEventAmount"), Child<QRadioButton>(w, "RBtnLower"),
                   Child<QPushButton>(w, "BtnAddEvent"),
                   Child<jorvane::schedule::ScheduleView>(w, "LVEvents"),
                   Child<jorvane::schedule::ScheduleView>(w, "LVPlan"),
                   Child<jorvane::platform::Label>(w, "StaticText9")}) {
            QCOMPARE(c->font().family(), p.TxtLoan->font().family());
            QCOMPARE(c->font().pixelSize(), p.TxtLoan->font().pixelSize());
          }
          QCOMPARE(Child<jorvane::platform::Label>(w, "LblMsgMonth")->font(), p.LblMsg_1->font());
          QCOMPARE(Child<jorvane::platform::Label>(w, "LblMsgRate")->palette().color(QPalette::WindowText),
                   p.LblMsg_1->palette().color(QPalette::WindowText));
          Add(w, "3", "1", "");
        });
    QVERIFY(seen);
    QVERIFY(p.findChild<TFrmPlan*>() == nullptr);  // gone once closed
    // Opened again, it shows the events it was closed with.
    QVERIFY(
        InModal<TFrmPlan>([&] { act->trigger(); },
                          [&](TFrmPlan& w) { QCOMPARE(EventRows(w), QStringList{"3|1||缩短还款期限"}); }));
    QCOMPARE(entry->Events().size(), std::size_t{1});

    // Cut short by an overflow: nothing to plan; a reset: no schedule.
    jorvane::testsupport::Calculate(p, "1.7E304", "10", "360", true);
    QCOMPARE(shown_, QStringList{"Jorvane: Floating point overflow."});
    QVERIFY(!act->isEnabled());
    jorvane::testsupport::Calculate(p, "10", "12", "4.9", false);
    QVERIFY(act->isEnabled());
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!act->isEnabled());
  }

  // The worked plan of the core: 1 万元 after month 2 (缩短) and after month
  // 6 (减少); a third event, added and removed again with Delete, leaves no
  // trace. Every figure and month is the core's.
  void twoEventsAndARemoval() {
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Add(w, "6", "1", "", true);
    Add(w, "2", "1", "");
    Add(w, "4", "", "5.5");
    QCOMPARE(EventRows(w), (QStringList{"2|1||缩短还款期限", "4||5.5|", "6|1||减少每月还款"}));
    QCOMPARE(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->currentIndex().row(),
             1);  // the event just added
    Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->setFocus();
    QTest::keyClick(Child<jorvane::schedule::ScheduleView>(w, "LVEvents"), Qt::Key_Delete);
    QCOMPARE(EventRows(w), (QStringList{"2|1||缩短还款期限", "6|1||减少每月还款"}));
    QVERIFY(Child<QLineEdit>(w, "TxtNewEnd")->text().isEmpty());

    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(Results(w).mid(0, 5), (QStringList{"11", "1", "2172.85", "501.14", "102172.85"}));
    CheckAgainstCore(
        w, Completed({EI,
                      12,
                      10,
                      4.9,
                      {Prepay(2, 1, PrepayChoice::ShortenTerm), Prepay(6, 1, PrepayChoice::LowerPayment)}}));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVSegments"), 1),
             (QStringList{"3–6", "4.9", "8353.71"}));
    QCOMPARE(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")
                 ->model()
                 ->index(6, 0)
                 .data(Qt::AccessibleDescriptionRole)
                 .toString(),
             QString("调整后首期：第 6 期后提前还款 1 万元（减少每月还款）"));
  }

  // A new rate alone, lower or higher, for both methods: a higher rate saves
  // a negative interest.
  void rateChangeAlone_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("costsMore");
    QTest::newRow("installments, lower") << int(EI) << "4.3" << false;
    QTest::newRow("installments, higher") << int(EI) << "5.88" << true;
    QTest::newRow("principal, lower") << int(EP) << "4.3" << false;
    QTest::newRow("principal, higher") << int(EP) << "5.88" << true;
  }
  void rateChangeAlone() {
    QFETCH(int, method);
    QFETCH(QString, rate);
    QFETCH(bool, costsMore);
    TFrmPlan w(Subject({RepaymentMethod(method), 360, 100, 4.9, {}}), 0);
    w.show();
    Add(w, "12", "", rate);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    CheckAgainstCore(w, Completed({RepaymentMethod(method), 360, 100, 4.9, {{12, {}, rate.toDouble()}}}));
    QCOMPARE(Child<QLineEdit>(w, "TxtNewEnd")->text(), QString("360"));
    QCOMPARE(Child<QLineEdit>(w, "TxtSavedInterest")->text().startsWith('-'), costsMore);
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVSegments"), 1).mid(0, 2),
             (QStringList{"13–360", rate}));
  }

  // An event the core refuses once the earlier ones have run is named in a
  // box; the list stays as it was, the refused event selected, and so do
  // the results. A pay-off alone ends the plan with its line.
  void refusedEvents_data() {
    QTest::addColumn<QStringList>("events");  // month|amount|rate, in the order typed
    QTest::addColumn<QString>("box");
    QTest::newRow("after a pay-off") << QStringList{"4|7|", "6||5"}
                                     << "第 6 期后的调整无法进行：第 4 期后已一次还清。";
    QTest::newRow("past the new last month")
        << QStringList{"2|5|", "10||5"} << "第 10 期后的调整无法进行：还款计划到第 6 期就结束了。";
  }
  void refusedEvents() {
    QFETCH(QStringList, events);
    QFETCH(QString, box);
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    Add(w, "1", "", "4.9");  // a first calculation to keep
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    const QStringList before = Results(w);
    for (const QString& e : events) Add(w, e.section('|', 0, 0), e.section('|', 1, 1), e.section('|', 2, 2));
    const QStringList list = EventRows(w);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(shown_, QStringList{"Jorvane: " + box});
    QCOMPARE(EventRows(w), list);
    QCOMPARE(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->currentIndex().row(), list.size() - 1);
    QCOMPARE(Results(w), before);

    // What the core says of the same plan.
    LoanInputs inputs{EI, 12, 10, 4.9, {{1, {}, 4.9}}};
    for (const QString& e : events) {
      PlanEvent event{e.section('|', 0, 0).toInt(), {}, {}};
      if (!e.section('|', 1, 1).isEmpty()) event.prepayment = PlanPrepayment{e.section('|', 1, 1).toDouble()};
      if (!e.section('|', 2, 2).isEmpty()) event.rate = e.section('|', 2, 2).toDouble();
      inputs.events.push_back(event);
    }
    LoanPlan plan(inputs);
    QVERIFY_THROWS_EXCEPTION(PlanRefused, plan.Run());
  }

  void payOff() {
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    Add(w, "4", "7", "");
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(Child<jorvane::platform::Label>(w, "LblPayoff")->text(),
             QString("第 4 期后剩余本金 67208.50 元，一次还清"));
    CheckAgainstCore(w, Completed({EI, 12, 10, 4.9, {Prepay(4, 7, PrepayChoice::ShortenTerm)}}));
    QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")), 4);
  }

  // Each field is read by the panel's reader of its kind, the first invalid
  // one reported under it and focused; the month is refused outside the
  // term, when the list has it, and for an event with nothing in it. The list
  // stays as it was.
  void formMessages_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("field");  // the one reported and focused
    QTest::addColumn<QString>("message");
    const QString term = "期次须在 1 到 11 之间!";
    QTest::newRow("no month") << ""
                              << "1"
                              << ""
                              << "TxtEventMonth" << kInvalid;
    QTest::newRow("month not a number") << "3.5"
                                        << "1"
                                        << ""
                                        << "TxtEventMonth" << kInvalid;
    QTest::newRow("month 0") << "0"
                             << "1"
                             << ""
                             << "TxtEventMonth" << term;
    QTest::newRow("the last month") << "12"
                                    << ""
                                    << "5"
                                    << "TxtEventMonth" << term;
    QTest::newRow("month in the list") << "3"
                                       << ""
                                       << "5"
                                       << "TxtEventMonth"
                                       << "第 3 期后已有调整!";
    QTest::newRow("nothing in it") << "5"
                                   << ""
                                   << "  "
                                   << "TxtEventMonth"
                                   << "请输入提前还款金额或新利率!";
    QTest::newRow("amount not a number") << "5"
                                         << "1万"
                                         << ""
                                         << "TxtEventAmount" << kInvalid;
    QTest::newRow("amount 0") << "5"
                              << "0.001"
                              << ""
                              << "TxtEventAmount" << kInvalid;
    QTest::newRow("amount negative") << "5"
                                     << "-1"
                                     << "5"
                                     << "TxtEventAmount" << kInvalid;
    QTest::newRow("rate not a number") << "5"
                                       << "1"
                                       << "3,1"
                                       << "TxtEventRate" << kInvalid;
    QTest::newRow("the first of two") << "x"
                                      << "y"
                                      << "z"
                                      << "TxtEventMonth" << kInvalid;
  }
  void formMessages() {
    QFETCH(QString, month);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, field);
    QFETCH(QString, message);
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Add(w, "3", "1", "");
    Add(w, month, amount, rate);
    QCOMPARE(EventRows(w), QStringList{"3|1||缩短还款期限"});
    const std::pair<QLineEdit*, jorvane::platform::Label*> fields[] = {
        {Child<QLineEdit>(w, "TxtEventMonth"), Child<jorvane::platform::Label>(w, "LblMsgMonth")},
        {Child<QLineEdit>(w, "TxtEventAmount"), Child<jorvane::platform::Label>(w, "LblMsgAmount")},
        {Child<QLineEdit>(w, "TxtEventRate"), Child<jorvane::platform::Label>(w, "LblMsgRate")}};
    for (const auto& [edit, label] : fields) {
      const bool reported = edit->objectName() == field;
      QCOMPARE(label->text(), reported ? message : QString());
      QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
               reported ? message : QString());
      if (reported) {
        QCOMPARE(w.focusWidget(), edit);
        QCOMPARE(edit->selectedText(), edit->text());
        QVERIFY(label->width() >= label->sizeHint().width());
      }
    }
    // A valid event clears the messages; the fields show what they read.
    Add(w, " 007 ", "1.005", "4.90");
    QCOMPARE(EventRows(w), (QStringList{"3|1||缩短还款期限", "7|1.01|4.9|缩短还款期限"}));
    for (const auto& [edit, label] : fields) QVERIFY(label->text().isEmpty() && edit->text().isEmpty());
    QVERIFY(shown_.isEmpty());
  }

  // A message of the form stands until the next calculation that succeeds;
  // one the core refuses leaves it.
  void messagesGoAtTheNextCalculation_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::newRow("under the month") << "12"
                                     << ""
                                     << "5";
    QTest::newRow("under the amount") << "5"
                                      << "1万"
                                      << "";
    QTest::newRow("under the rate") << "5"
                                    << "1"
                                    << "3,1";
  }
  void messagesGoAtTheNextCalculation() {
    QFETCH(QString, month);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Add(w, "3", "9", "");  // pays off: a later event is refused by the core
    Add(w, "6", "1", "");
    Add(w, month, amount, rate);
    const auto messages = [&] {
      QStringList texts;
      for (const auto* label : {Child<jorvane::platform::Label>(w, "LblMsgMonth"),
                                Child<jorvane::platform::Label>(w, "LblMsgAmount"),
                                Child<jorvane::platform::Label>(w, "LblMsgRate")})
        texts << label->text();
      for (QLineEdit* edit : {Child<QLineEdit>(w, "TxtEventMonth"), Child<QLineEdit>(w, "TxtEventAmount"),
                              Child<QLineEdit>(w, "TxtEventRate")})
        texts << QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description);
      return texts.join("");
    };
    const QString message = messages();
    QVERIFY(!message.isEmpty());
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(shown_, QStringList{"Jorvane: 第 6 期后的调整无法进行：第 3 期后已一次还清。"});
    QCOMPARE(messages(), message);
    Child<jorvane::schedule::ScheduleView>(w, "LVEvents")
        ->setCurrentIndex(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->model()->index(1, 0));
    QTest::mouseClick(Child<QPushButton>(w, "BtnRemoveEvent"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(w, "TxtNewEnd")->text(), QString("3"));
    QCOMPARE(messages(), QString());
    // What was typed stays, to be mended.
    QCOMPARE(QStringList({Child<QLineEdit>(w, "TxtEventMonth")->text(),
                          Child<QLineEdit>(w, "TxtEventAmount")->text(),
                          Child<QLineEdit>(w, "TxtEventRate")->text()}),
             QStringList({month, amount, rate}));
  }

  // The shaded months say why: the first month after an event has its
  // note as its tooltip where the pointer rests, and a line under the table
  // says what the shading is, while the table has a shaded month.
  void shadedMonthsExplained() {
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(!Child<jorvane::platform::Label>(w, "LblShadeNote")->isVisible());
    Add(w, "4", "2", "3.1");
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QVERIFY(Child<jorvane::platform::Label>(w, "LblShadeNote")->isVisible());
    QCOMPARE(Child<jorvane::platform::Label>(w, "LblShadeNote")->text(),
             QString("浅黄色底的行是调整后首期，鼠标指向该行可查看是哪项调整。"));
    QVERIFY(Child<jorvane::platform::Label>(w, "LblShadeNote")->width() >=
            Child<jorvane::platform::Label>(w, "LblShadeNote")->sizeHint().width());
    const QRect line = Child<jorvane::platform::Label>(w, "LblShadeNote")->geometry();
    QVERIFY(line.top() > Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->geometry().bottom() &&
            w.rect().contains(line));
    QVERIFY(line.left() >= Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->x() &&
            line.right() <= Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->geometry().right());

    const QModelIndex month5 = Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->model()->index(4, 1);
    const QPoint at = Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->visualRect(month5).center();
    QHelpEvent help(QEvent::ToolTip, at,
                    Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(),
                 QString("调整后首期：第 4 期后提前还款 2 万元（缩短还款期限），年利率改为 3.1%"));
    QToolTip::hideText();

    // Paid off with its one event: no month after it, nothing shaded.
    Child<jorvane::schedule::ScheduleView>(w, "LVEvents")
        ->setCurrentIndex(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->model()->index(0, 0));
    QTest::mouseClick(Child<QPushButton>(w, "BtnRemoveEvent"), Qt::LeftButton);
    Add(w, "4", "7", "");
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")), 4);
    QVERIFY(!Child<jorvane::platform::Label>(w, "LblShadeNote")->isVisible());
  }

  // The loan along the top is given, not typed: it looks read-only (and
  // the event form does not).
  void loanLooksReadOnly() {
    TFrmPlan w(Subject({EP, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (QLineEdit* edit : {Child<QLineEdit>(w, "TxtLoan"), Child<QLineEdit>(w, "TxtMonths"),
                            Child<QLineEdit>(w, "TxtRate"), Child<QLineEdit>(w, "TxtMethod")}) {
      const QString fault = ReadOnlyLookFault(edit);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY(!ReadOnlyLookFault(Child<QLineEdit>(w, "TxtEventMonth")).isEmpty());
    QCOMPARE(Child<QLineEdit>(w, "TxtLoan")->text(), QString("10"));
  }

  // Enter in the form adds; elsewhere it calculates, on a focused button it
  // presses that button; Enter or a double-click on an event puts it back
  // into the form; Esc closes.
  void keysAndClicks() {
    TFrmPlan w(Subject({EI, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Child<QLineEdit>(w, "TxtEventMonth")->setText("2");
    Child<QLineEdit>(w, "TxtEventAmount")->setText("1");
    QTest::keyClick(Child<QLineEdit>(w, "TxtEventAmount"), Qt::Key_Return);
    Child<QLineEdit>(w, "TxtEventMonth")->setText("6");
    Child<QLineEdit>(w, "TxtEventRate")->setText("5");
    QTest::keyClick(Child<QLineEdit>(w, "TxtEventRate"), Qt::Key_Enter, Qt::KeypadModifier);
    Child<QLineEdit>(w, "TxtEventMonth")->setText("8");
    Child<QLineEdit>(w, "TxtEventRate")->setText("5.5");
    Child<QRadioButton>(w, "RBtnShorten")->setFocus();
    QTest::keyClick(Child<QRadioButton>(w, "RBtnShorten"), Qt::Key_Return);
    QCOMPARE(EventRows(w), (QStringList{"2|1||缩短还款期限", "6||5|", "8||5.5|"}));
    QVERIFY(Child<QLineEdit>(w, "TxtNewEnd")->text().isEmpty());  // nothing calculated yet

    // Enter on the second event: back into the form, out of the list.
    Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->setFocus();
    Child<jorvane::schedule::ScheduleView>(w, "LVEvents")
        ->setCurrentIndex(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->model()->index(1, 0));
    QTest::keyClick(Child<jorvane::schedule::ScheduleView>(w, "LVEvents"), Qt::Key_Return);
    QCOMPARE(EventRows(w), (QStringList{"2|1||缩短还款期限", "8||5.5|"}));
    QCOMPARE(QStringList({Child<QLineEdit>(w, "TxtEventMonth")->text(),
                          Child<QLineEdit>(w, "TxtEventAmount")->text(),
                          Child<QLineEdit>(w, "TxtEventRate")->text()}),
             QStringList({"6", "", "5"}));
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(w, "TxtEventMonth"));
    // A double-click on the first: the same, its choice checked again.
    Child<QRadioButton>(w, "RBtnLower")->setChecked(true);
    const QRect first =
        Child<jorvane::schedule::ScheduleView>(w, "LVEvents")
            ->visualRect(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->model()->index(0, 1));
    // A double-click arrives after the first click's press and release.
    QTest::mouseClick(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->viewport(), Qt::LeftButton, {},
                      first.center());
    QTest::mouseDClick(Child<jorvane::schedule::ScheduleView>(w, "LVEvents")->viewport(), Qt::LeftButton, {},
                       first.center());
    QCOMPARE(EventRows(w), QStringList{"8||5.5|"});
    QCOMPARE(Child<QLineEdit>(w, "TxtEventAmount")->text(), QString("1"));
    QVERIFY(Child<QRadioButton>(w, "RBtnShorten")->isChecked());

    // Enter in a read-only field calculates.
    Child<QLineEdit>(w, "TxtLoan")->setFocus();
    QTest::keyClick(Child<QLineEdit>(w, "TxtLoan"), Qt::Key_Return);
    QCOMPARE(Child<QLineEdit>(w, "TxtNewEnd")->text(), QString("12"));
    // On the focused close button it closes; Esc closes from anywhere.
    Child<QPushButton>(w, "BtnClose")->setFocus();
    QTest::keyClick(Child<QPushButton>(w, "BtnClose"), Qt::Key_Return);
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(Child<QLineEdit>(w, "TxtEventRate"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(shown_.isEmpty());
  }

  // Tab goes through the window as it reads, the checked choice standing for
  // both, and round again.
  void tabOrder() {
    TFrmPlan w(Subject({EP, 12, 10, 4.9, {}}), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Child<QRadioButton>(w, "RBtnLower")->setChecked(true);
    Child<QLineEdit>(w, "TxtLoan")->setFocus();
    const QStringList order{
        "TxtLoan",      "TxtMonths", "TxtRate",        "TxtMethod",      "TxtEventMonth",    "TxtEventAmount",
        "TxtEventRate", "RBtnLower", "BtnAddEvent",    "LVEvents",       "BtnRemoveEvent",   "BtnCalc",
        "BtnClose",     "TxtNewEnd", "TxtSavedMonths", "TxtNewInterest", "TxtSavedInterest", "TxtNewTotal",
        "LVSegments",   "LVPlan",    "TxtLoan"};
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
  }

  // The months leave through the window's own table menu: CSV read back by
  // Python's csv module, PDF pages read by pdftotext; the name offered is
  // the panel's with 调整后.
  void exportsItsMonths() {
    TFrmGjj p;
    p.show();
    jorvane::testsupport::Calculate(p, "50", "240", "3.25", false);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(35, 0));
    const QString csv = dir_.filePath("plan.csv"), pdf = dir_.filePath("plan.pdf");
    QString offered;
    QStringList table;
    QVERIFY(InModal<TFrmPlan>(
        [&] { p.findChild<QAction*>("ActPlan")->trigger(); },
        [&](TFrmPlan& w) {
          QCOMPARE(Child<QLineEdit>(w, "TxtEventMonth")->text(), QString("36"));
          Add(w, "36", "10", "3.1");
          Add(w, "60", "", "2.85", true);
          QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
          for (int i = 0; i < TableRows(Child<jorvane::schedule::ScheduleView>(w, "LVPlan")); ++i)
            table << TableRow(Child<jorvane::schedule::ScheduleView>(w, "LVPlan"), i).join('|');
          QStringList names;
          for (QAction* a : w.ScheduleMenu()->Menu()->actions()) names << a->objectName();
          QCOMPARE(names, (QStringList{"ActCopy", "ActSelectAll", "", "ActExportCsv", "ActExportPdf",
                                       "ActPrint", "ActChart", "", "ActLedger"}));
          offered = ChooseFile(csv, [&] { w.ScheduleMenu()->ActExportCsv->trigger(); }).offered;
          QVERIFY(w.ScheduleMenu()->ExportPdf(pdf));
        }));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(offered, QString("还款计划_50万_240期_调整后.csv"));
    QVERIFY(table.size() > 100);

    const QJsonObject read = QJsonDocument::fromJson(Output("python3", {READ_CSV_SCRIPT, csv})).object();
    QVERIFY(read.value("bom").toBool() && read.value("crlf").toBool());
    const QJsonArray records = read.value("rows").toArray();
    QCOMPARE(records.size(), table.size() + 1);
    QCOMPARE(records.at(0).toVariant().toStringList(),
             (QStringList{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"}));
    for (int i = 0; i < table.size(); ++i)
      QCOMPARE(records.at(i + 1).toVariant().toStringList().join('|'), table.at(i));

    const QString first = QString::fromUtf8(Output("pdftotext", {"-layout", pdf, "-"})).section(u'\f', 0, 0);
    for (const char* line : {"调整后的还款计划", "贷款金额：50 万元", "还款方式：等额本息",
                             "第 36 期后提前还款 10 万元（缩短还款期限），年利率改为 3.1%",
                             "第 60 期后年利率改为 2.85%", "节省利息：", "还款总额："})
      QVERIFY2(first.contains(QString::fromUtf8(line)), line);
    QVERIFY(first.contains(table.first().section('|', 1, 1)));
  }

  // A long plan shows the panel's progress dialog; cancelling it leaves the
  // window as it was. Long on any machine: the dialog comes after 300 ms,
  // and a fast one calculates 10^8 months in little more.
  void cancelLongCalculation() {
    TFrmPlan w(Subject({EP, 1000000000, 100, 3.25, {}}), 0);
    w.show();
    Add(w, "1", "", "3");
    QVERIFY(WatchProgress(&w, "CalcProgress", CancelProgress,
                          [&] { QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton); }));
    QVERIFY(shown_.isEmpty());
    QCOMPARE(Results(w), (QStringList{"", "", "", "", "", "", "0", "0"}));
    QCOMPARE(EventRows(w), QStringList{"1||3|"});
  }

  // A screen reader finds every field by its caption and unit, the choices
  // in a group, the three tables, and the months after an event by their
  // rows' description (the events a client is sent, and the tree over
  // AT-SPI, in tests/shell/test_atspi_client.py).
  void accessibleNames() {
    TFrmPlan w(Subject({EP, 12, 10, 4.9, {}}), 0);
    w.show();
    const std::pair<QWidget*, const char*> names[] = {
        {Child<QLineEdit>(w, "TxtLoan"), "贷款金额（万元）"},
        {Child<QLineEdit>(w, "TxtMonths"), "贷款期限（月）"},
        {Child<QLineEdit>(w, "TxtRate"), "贷款利率（%，年利率）"},
        {Child<QLineEdit>(w, "TxtMethod"), "还款方式"},
        {Child<QLineEdit>(w, "TxtEventMonth"), "期次"},
        {Child<QLineEdit>(w, "TxtEventAmount"), "提前还款金额（万元）"},
        {Child<QLineEdit>(w, "TxtEventRate"), "新利率（%，年利率）"},
        {Child<QPushButton>(w, "BtnAddEvent"), "添加"},
        {Child<QPushButton>(w, "BtnRemoveEvent"), "删除"},
        {Child<QPushButton>(w, "BtnCalc"), "计算"},
        {Child<QLineEdit>(w, "TxtNewEnd"), "最后一期"},
        {Child<QLineEdit>(w, "TxtSavedMonths"), "减少期数"},
        {Child<QLineEdit>(w, "TxtNewInterest"), "利息总额"},
        {Child<QLineEdit>(w, "TxtSavedInterest"), "节省利息"},
        {Child<QLineEdit>(w, "TxtNewTotal"), "还款总额"},
        {Child<jorvane::schedule::ScheduleView>(w, "LVEvents"), "调整事件"},
        {Child<jorvane::schedule::ScheduleView>(w, "LVSegments"), "分段"},
        {Child<jorvane::schedule::ScheduleView>(w, "LVPlan"), "调整后的还款计划"},
    };
    for (const auto& [c, name] : names) QCOMPARE(Name(c), QString::fromUtf8(name));
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Child<QWidget>(w, "ChoiceGroup"));
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QString("调整方式"));
    for (QWidget* table : {Child<jorvane::schedule::ScheduleView>(w, "LVEvents"),
                           Child<jorvane::schedule::ScheduleView>(w, "LVSegments"),
                           Child<jorvane::schedule::ScheduleView>(w, "LVPlan")})
      QCOMPARE(QAccessible::queryAccessibleInterface(table)->role(), QAccessible::Table);

    Add(w, "4", "2", "");
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QAccessibleTableInterface* events =
        QAccessible::queryAccessibleInterface(Child<jorvane::schedule::ScheduleView>(w, "LVEvents"))
            ->tableInterface();
    QCOMPARE(events->columnDescription(1), QString("提前还款（万元）"));
    QCOMPARE(events->cellAt(0, 3)->text(QAccessible::Name), QString("缩短还款期限"));
    QAccessibleTableInterface* segments =
        QAccessible::queryAccessibleInterface(Child<jorvane::schedule::ScheduleView>(w, "LVSegments"))
            ->tableInterface();
    QCOMPARE(segments->columnDescription(3), QString("每月递减"));
    QAccessibleTableInterface* plan =
        QAccessible::queryAccessibleInterface(Child<jorvane::schedule::ScheduleView>(w, "LVPlan"))
            ->tableInterface();
    QCOMPARE(plan->rowDescription(4), QString("调整后首期：第 4 期后提前还款 2 万元（缩短还款期限）"));
    QCOMPARE(plan->cellAt(4, 0)->text(QAccessible::Description), plan->rowDescription(4));
    QVERIFY(plan->rowDescription(3).isEmpty());
  }
};

JORVANE_QTEST_MAIN(TestFrmPlan)
#include "test_frm_plan.moc"
