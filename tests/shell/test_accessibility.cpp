// The program as an accessibility client finds it in-process, through
// QAccessible::queryAccessibleInterface: names and roles, the press actions,
// the error messages as descriptions with their events, and the schedule
// table (including one of 2147483647 rows, read without walking the rows).
#include <QTest>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QRadioButton>

#include <climits>
#include <set>

#include "assets/WebAddresses.h"
#include "calc/UFrmGjj.h"
#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "dialogs/UFrmPrepay.h"
#include "numeric/Schedule.h"
#include "platform/ComboBox.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/ShellLauncher.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"
#include "schedule/ScheduleViewAccessible.h"
#include "shell/FrmMainAccessible.h"
#include "shell/UFrmMain.h"
#include "shell/UMyImage.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"

using jorvane::calc::TFrmGjj;
using jorvane::dialogs::TFrmCombined;
using jorvane::dialogs::TFrmPlan;
using jorvane::dialogs::TFrmPrepay;
using jorvane::numeric::ScheduleRow;
using jorvane::schedule::ScheduleModel;
using jorvane::schedule::ScheduleView;
using jorvane::shell::FrmMain;
using jorvane::shell::TFrmMain;
using jorvane::testsupport::Child;
using jorvane::testsupport::Enter;

namespace {

const QString kInvalid = QStringLiteral("请重新输入正确的数据!");

QAccessibleInterface* Acc(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString Name(QAccessibleInterface* i) { return i ? i->text(QAccessible::Name) : QString("<none>"); }

// What the update handler saw: the event's type and the interface it names.
struct Seen {
  QAccessible::Event type;
  QObject* object;
  QAccessibleInterface* iface;
};
QList<Seen>& Events() {
  static QList<Seen> events;
  return events;
}
void Record(QAccessibleEvent* e) { Events().append({e->type(), e->object(), e->accessibleInterface()}); }

bool SawEvent(QAccessible::Event type, QAccessibleInterface* iface) {
  for (const Seen& s : Events())
    if (s.type == type && s.iface == iface) return true;
  return false;
}

// Every child's parent is the node that lists it, at the index it is listed
// at: a client walking either way sees one tree. The table's cells are
// checked on their own (they are not walked).
void CheckTree(QAccessibleInterface* node, int depth = 0) {
  QVERIFY(depth < 12);
  if (node->role() == QAccessible::Table) return;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    QVERIFY2(child, qPrintable(QString("%1 child %2").arg(Name(node)).arg(i)));
    QCOMPARE(child->parent(), node);
    QCOMPARE(node->indexOfChild(child), i);
    CheckTree(child, depth + 1);
    if (QTest::currentTestFailed()) return;
  }
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

  QStringList shown_;  // what the general error handler would have shown
  QStringList launched_;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void initTestCase() {
    // Run on a desktop with the accessibility bus (atspi_session.sh): Qt's
    // bridge turns accessibility on once it has joined the bus. Events then
    // come to us instead of the bridge.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), jorvane::testsupport::kAccessibilityBusGuardMs);
    QAccessible::installUpdateHandler(Record);
  }
  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
  void init() {
    Events().clear();
    launched_.clear();
    standIns_.Errors(shown_).Launches([this](QWidget*, const QString& verb, const QString& address) {
      launched_ << verb + " " + address;
      return 0;
    });
  }
  void cleanup() { standIns_.Restore(); }

  void namesAndRoles_data() {
    QTest::addColumn<QString>("control");  // object name in the window or the panel
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << "FrmMain" << int(QAccessible::Window) << "Jorvane";
    QTest::newRow("calculate") << "BtnCalc" << int(QAccessible::Button) << "计算";
    QTest::newRow("reset") << "BtnReset" << int(QAccessible::Button) << "重置";
    QTest::newRow("minimise") << "BtnMini" << int(QAccessible::Button) << "最小化";
    QTest::newRow("close") << "BtnClose" << int(QAccessible::Button) << "关闭";
    QTest::newRow("loan") << "TxtLoan" << int(QAccessible::EditableText) << "贷款金额（万元）";
    QTest::newRow("term") << "TxtMonths" << int(QAccessible::EditableText) << "贷款期限（月）";
    QTest::newRow("rate") << "TxtRate" << int(QAccessible::EditableText) << "贷款利率（%，年利率）";
    QTest::newRow("interest") << "TxtInterest" << int(QAccessible::EditableText) << "利息总额";
    QTest::newRow("payment") << "TxtPayment" << int(QAccessible::EditableText) << "每期月供";
    QTest::newRow("total") << "TxtTotal" << int(QAccessible::EditableText) << "还款总额";
    QTest::newRow("decline") << "TxtDecline" << int(QAccessible::EditableText) << "每月递减";
    QTest::newRow("equal installments") << "RBtnBenXi" << int(QAccessible::RadioButton) << "等额本息";
    QTest::newRow("equal principal") << "RBtnBenJin" << int(QAccessible::RadioButton) << "等额本金";
    QTest::newRow("table") << "LVMakvora" << int(QAccessible::Table) << "还款计划";
    QTest::newRow("rate-table link") << "FrmGjj1/Label4" << int(QAccessible::Link)
                                     << "3、附最新商业贷款和公积金贷款利率表。";
    QTest::newRow("home page link") << "Label6" << int(QAccessible::Link) << "www.jorvane.com";
    QTest::newRow("welcome link") << "Label7" << int(QAccessible::Link) << "欢迎访问官网：";
    QTest::newRow("banner rate line")
        << "Label4" << int(QAccessible::StaticText) << "贷款期限  5年以上   贷款利率 3.25%";
    QTest::newRow("banner picture") << "Image1" << int(QAccessible::Graphic) << "";
  }
  void namesAndRoles() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    TFrmMain w;
    QObject* o = control == "FrmMain"             ? &w
                 : control.startsWith("FrmGjj1/") ? w.FrmGjj1->findChild<QObject*>(control.mid(8))
                                                  : w.findChild<QObject*>(control);
    QVERIFY(o);
    QAccessibleInterface* iface = Acc(o);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(Name(iface), name);
    const bool pressable = role == QAccessible::Button || role == QAccessible::Link;
    QCOMPARE(iface->actionInterface() &&
                 iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
             pressable || role == QAccessible::RadioButton);
  }

  // The term presets: a combo box named 贷款期限, and, since Qt names a combo
  // box by its item on Linux, labelled by the caption beside it.
  void termPresetsComboBox() {
    TFrmMain w;
    QAccessibleInterface* combo = Acc(w.FrmGjj1->CmbMonths);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QCOMPARE(w.FrmGjj1->CmbMonths->accessibleName(), QString("贷款期限"));
    const auto labels = combo->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(Name(labels.first().first), QString("贷款期限："));
  }

  // The two methods sit in a group "还款方式" inside the panel, and the
  // whole tree reads the same downwards and upwards.
  void methodGroupAndTree() {
    TFrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAccessibleInterface* xi = Acc(w.FrmGjj1->RBtnBenXi);
    QAccessibleInterface* group = xi->parent();
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(Name(group), QString("还款方式"));
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(1), Acc(w.FrmGjj1->RBtnBenJin));
    QCOMPARE(group->parent(), Acc(w.FrmGjj1));
    QVERIFY(xi->state().checked && !group->child(1)->state().checked);
    QVERIFY(group->rect().contains(xi->rect()));
    CheckTree(Acc(&w));
  }

  // The payment field is named by its caption as shown.
  void paymentNameFollowsCaption() {
    TFrmMain w;
    TFrmGjj& p = *w.FrmGjj1;
    Enter(p, "10", "6", "2.75", true);
    p.BtnCalcClick();
    QCOMPARE(Name(Acc(p.TxtPayment)), QString("首月月供"));
    Enter(p, "10", "6", "2.75", false);
    p.BtnCalcClick();
    QCOMPARE(Name(Acc(p.TxtPayment)), QString("每期月供"));
  }

  // The press action of each image button and link takes the click's own
  // path, on the next turn of the event loop.
  void pressActions() {
    TFrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TFrmGjj& p = *w.FrmGjj1;
    const auto press = [](QObject* o) {
      Acc(o)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };

    Enter(p, "10", "6", "2.75");
    press(p.BtnCalc);
    QCOMPARE(p.LVMakvora->model()->rowCount(), 0);  // not yet: the reply goes first
    QTRY_COMPARE(p.LVMakvora->model()->rowCount(), 6);
    QCOMPARE(p.TxtPayment->text(), QString("16800.60"));

    // An arithmetic error ends in the general error handler, as a click's.
    Enter(p, "10", "240", "0");
    press(p.BtnCalc);
    QTRY_COMPARE(shown_, QStringList{"Jorvane: Invalid floating point operation."});

    press(p.BtnReset);
    QTRY_COMPARE(p.TxtRate->text(), QString("3.25"));
    QCOMPARE(p.LVMakvora->model()->rowCount(), 0);

    press(p.Label4);
    press(w.Label2);
    press(w.Label6);
    press(w.Label7);
    const QString home = "open " + QString::fromLatin1(jorvane::assets::kHomePageAddress);
    QTRY_COMPARE(launched_, (QStringList{"open " + QString::fromLatin1(jorvane::assets::kRateTableAddress),
                                         home, home, home}));

    // A picture has no press action; asking for one does nothing.
    QVERIFY(
        !Acc(w.Image1)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    press(w.BtnMini);
    QTRY_VERIFY(w.isMinimized());
    w.showNormal();
    QTRY_VERIFY(!w.isMinimized());
    press(w.BtnClose);
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(shown_.size() == 1);
  }

  // The message under an invalid field is its description, announced; a
  // valid calculation clears it again.
  void errorMessageIsTheFieldsDescription_data() {
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("months");
    QTest::addColumn<int>("field");
    QTest::newRow("loan") << ""
                          << "6" << 0;
    QTest::newRow("term") << "10"
                          << "x" << 1;
  }
  void errorMessageIsTheFieldsDescription() {
    QFETCH(QString, loan);
    QFETCH(QString, months);
    QFETCH(int, field);
    TFrmMain w;
    TFrmGjj& p = *w.FrmGjj1;
    QLineEdit* edits[] = {p.TxtLoan, p.TxtMonths, p.TxtRate};
    QLabel* labels[] = {p.LblMsg_1, p.LblMsg_2, p.LblMsg_3};
    Enter(p, loan, months, "2.75");
    Events().clear();
    p.BtnCalcClick();
    for (int i = 0; i < 3; ++i)
      QCOMPARE(Acc(edits[i])->text(QAccessible::Description), i == field ? kInvalid : QString());
    QVERIFY(SawEvent(QAccessible::DescriptionChanged, Acc(edits[field])));
    QVERIFY(SawEvent(QAccessible::Alert, Acc(labels[field])));

    Events().clear();
    Enter(p, "10", "6", "2.75");
    p.BtnCalcClick();
    QCOMPARE(Acc(edits[field])->text(QAccessible::Description), QString());
    QVERIFY(SawEvent(QAccessible::DescriptionChanged, Acc(edits[field])));
    QVERIFY(!SawEvent(QAccessible::Alert, Acc(labels[field])));
  }

  // The prepayment dialog: its fields named by their captions, the two
  // choices in a group, one tree both ways; the amount's error is its
  // description, announced, and a pay-off's line is announced as it appears.
  void prepaymentDialog() {
    auto schedule = std::make_shared<jorvane::numeric::Schedule>(
        jorvane::numeric::Schedule::Prepare(jorvane::numeric::RepaymentMethod::EqualPrincipal, 12, 10, 4.9));
    QCOMPARE(schedule->Run(), jorvane::numeric::Schedule::Outcome::Complete);
    TFrmPrepay d(schedule, 4, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(Name(Acc(&d)), QString("提前还款"));
    QCOMPARE(Name(Acc(Child<QLineEdit>(d, "TxtAmount"))), QString("提前还款金额（万元）"));
    QCOMPARE(Name(Acc(Child<QLineEdit>(d, "TxtNewPayment"))), QString("新首月月供"));
    QCOMPARE(Name(Acc(Child<QLineEdit>(d, "TxtSavedInterest"))), QString("节省利息"));
    QCOMPARE(Acc(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"))->role(), QAccessible::Table);
    QAccessibleInterface* group = Acc(Child<QRadioButton>(d, "RBtnShorten"))->parent();
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(Name(group), QString("调整方式"));
    QCOMPARE(group->child(1), Acc(Child<QRadioButton>(d, "RBtnLower")));
    QVERIFY(Acc(Child<QRadioButton>(d, "RBtnShorten"))->state().checked);
    CheckTree(Acc(&d));

    Events().clear();
    Child<QLineEdit>(d, "TxtAmount")->setText("x");
    d.BtnCalcClick();
    QCOMPARE(Acc(Child<QLineEdit>(d, "TxtAmount"))->text(QAccessible::Description), kInvalid);
    QVERIFY(SawEvent(QAccessible::DescriptionChanged, Acc(Child<QLineEdit>(d, "TxtAmount"))));
    QVERIFY(SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(d, "LblMsgAmount"))));

    Events().clear();
    Child<QLineEdit>(d, "TxtAmount")->setText("3");
    d.BtnCalcClick();
    QCOMPARE(Acc(Child<QLineEdit>(d, "TxtAmount"))->text(QAccessible::Description), QString());
    QVERIFY(!SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(d, "LblPayoff"))));
    Child<QLineEdit>(d, "TxtAmount")->setText("7");  // covers the 66666.67 left after month 4
    d.BtnCalcClick();
    QVERIFY(Child<jorvane::platform::Label>(d, "LblPayoff")->isVisible());
    QVERIFY(SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(d, "LblPayoff"))));
    QCOMPARE(Name(Acc(Child<jorvane::platform::Label>(d, "LblPayoff"))),
             QString("剩余本金 66666.67 元，一次还清"));
    QVERIFY(shown_.isEmpty());
  }

  // The plan and combined-loan windows: one tree both ways; a field's
  // message is its description, announced; a pay-off's line is announced as
  // it appears.
  void planAndCombinedWindows() {
    using jorvane::numeric::RepaymentMethod;
    TFrmPlan plan({{RepaymentMethod::EqualInstallment, 12, 10, 4.9, {}},
                   "调整还款计划",
                   "调整后的还款计划",
                   {},
                   "plan"},
                  0);
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    QCOMPARE(Name(Acc(&plan)), QString("调整还款计划"));
    CheckTree(Acc(&plan));
    Events().clear();
    Child<QLineEdit>(plan, "TxtEventMonth")->setText("4");
    Child<QLineEdit>(plan, "TxtEventAmount")->setText("x");
    plan.BtnAddEventClick();
    QCOMPARE(Acc(Child<QLineEdit>(plan, "TxtEventAmount"))->text(QAccessible::Description), kInvalid);
    QVERIFY(SawEvent(QAccessible::DescriptionChanged, Acc(Child<QLineEdit>(plan, "TxtEventAmount"))));
    QVERIFY(SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(plan, "LblMsgAmount"))));
    Child<QLineEdit>(plan, "TxtEventAmount")->setText("7");  // covers the 67208.50 left after month 4
    plan.BtnAddEventClick();
    QCOMPARE(Acc(Child<QLineEdit>(plan, "TxtEventAmount"))->text(QAccessible::Description), QString());
    Events().clear();
    plan.BtnCalcClick();
    QVERIFY(SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(plan, "LblPayoff"))));
    QCOMPARE(Name(Acc(Child<jorvane::platform::Label>(plan, "LblPayoff"))),
             QString("第 4 期后剩余本金 67208.50 元，一次还清"));

    TFrmCombined combined({nullptr, {RepaymentMethod::EqualInstallment, 240, 50, 3.25, {}}, {}},
                          {"", "360", "4.2", -1, {}, {}});
    combined.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combined));
    QCOMPARE(Name(Acc(&combined)), QString("组合贷款"));
    CheckTree(Acc(&combined));
    Events().clear();
    combined.BtnCalcClick();
    QCOMPARE(Acc(Child<QLineEdit>(combined, "TxtBizLoan"))->text(QAccessible::Description), kInvalid);
    QVERIFY(SawEvent(QAccessible::Alert, Acc(Child<jorvane::platform::Label>(combined, "LblMsgBizLoan"))));
    QVERIFY(shown_.isEmpty());
  }

  // Counts, headers, cells, child indexes and selection of a calculated
  // table; focus and selection events as the current row moves.
  void scheduleTable() {
    TFrmMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TFrmGjj& p = *w.FrmGjj1;
    QAccessibleInterface* table = Acc(p.LVMakvora);
    QAccessibleTableInterface* t = table->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(table->childCount(), 5);  // the headers are there before any row
    const QStringList headers{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"};
    for (int c = 0; c < 5; ++c) {
      QCOMPARE(table->child(c)->role(), QAccessible::ColumnHeader);
      QCOMPARE(Name(table->child(c)), headers[c]);
      QCOMPARE(t->columnDescription(c), headers[c]);
    }

    Enter(p, "10", "6", "2.75");
    p.BtnCalcClick();
    QCOMPARE(t->rowCount(), 6);
    QCOMPARE(t->columnCount(), 5);
    QCOMPARE(table->childCount(), 35);
    QStringList first, last;
    for (int c = 0; c < 5; ++c) {
      first << Name(t->cellAt(0, c));
      last << Name(t->cellAt(5, c));
    }
    QCOMPARE(first, (QStringList{"1", "16800.60", "229.17", "16571.44", "83428.56"}));
    QCOMPARE(last, (QStringList{"6", "16800.60", "38.41", "16762.19", "0.00"}));
    QAccessibleInterface* cell = t->cellAt(5, 4);
    QCOMPARE(cell, t->cellAt(5, 4));  // one interface per cell while it is kept
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->parent(), table);
    QCOMPARE(table->indexOfChild(cell), 34);
    QCOMPARE(table->child(34), cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 5);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 4);
    QCOMPARE(cell->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{table->child(4)});
    QVERIFY(!t->cellAt(6, 0) && !t->cellAt(0, 5) && !t->cellAt(-1, 0));
    QVERIFY(!cell->rect().isEmpty());
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

    // Into the table with Tab's focus, then down a row: the current cell is
    // announced as focused after the table itself, and the row's cells as
    // selected.
    Events().clear();
    p.LVMakvora->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!Events().isEmpty() && Events().last().iface == t->cellAt(0, 0));
    QCOMPARE(Events().last().type, QAccessible::Focus);
    Events().clear();
    QTest::keyClick(p.LVMakvora, Qt::Key_Down);
    for (int c = 0; c < 5; ++c) QVERIFY(SawEvent(QAccessible::SelectionAdd, t->cellAt(1, c)));
    QTRY_VERIFY(SawEvent(QAccessible::Focus, t->cellAt(1, 0)));
    QVERIFY(t->cellAt(1, 0)->state().focused && t->cellAt(1, 3)->state().selected);
    QVERIFY(!t->cellAt(0, 0)->state().focused);
    QCOMPARE(t->selectedRowCount(), 1);
    QCOMPARE(t->selectedRows(), QList<int>{1});
    QCOMPARE(t->selectedCellCount(), 5);
    QCOMPARE(t->selectedColumnCount(), 0);
    QCOMPARE(table->focusChild(), t->cellAt(1, 0));

    // A client selects and unselects rows.
    QVERIFY(t->unselectRow(1));
    QCOMPARE(t->selectedRowCount(), 0);
    QVERIFY(t->selectRow(3));
    QCOMPARE(t->selectedRows(), QList<int>{3});
    QVERIFY(p.LVMakvora->selectionModel()->isRowSelected(3, {}));
    QVERIFY(!t->selectColumn(0));
    QVERIFY(t->unselectRow(3));
    QCOMPARE(t->selectedRowCount(), 0);

    // A new schedule gives the cells new identities: the old are gone.
    const QAccessible::Id old = QAccessible::uniqueId(t->cellAt(2, 2));
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t->rowCount(), 0);
    QVERIFY(!QAccessible::accessibleInterface(old));
  }

  // The longest term: counts and the last cell at once, the row source asked
  // only for the rows looked at, a selection of every row counted from its
  // range, and a bounded number of cell interfaces however many are asked for.
  void longestTable() {
    jorvane::shell::InstallAccessibleInterfaces();
    std::set<std::int32_t> asked;
    ScheduleModel model;
    model.SetRows(INT_MAX, [&asked](std::int32_t index) {
      asked.insert(index);
      ScheduleRow row;
      row.month = index + 1;
      row.remaining = index == INT_MAX - 1 ? 0.0 : 1.0;
      return row;
    });
    QWidget window;  // the view inside a window, as in the panel
    ScheduleView view(&window);
    view.setModel(&model);
    view.resize(488, 297);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    asked.clear();  // what painting the first screen asked for

    QAccessibleInterface* table = Acc(&view);
    QAccessibleTableInterface* t = table->tableInterface();
    QCOMPARE(t->rowCount(), INT_MAX);
    QCOMPARE(table->childCount(), INT_MAX);  // child indexes are ints
    QAccessibleInterface* lastCell = t->cellAt(INT_MAX - 1, 4);
    QCOMPARE(Name(t->cellAt(INT_MAX - 1, 0)), QString("2147483647"));
    QCOMPARE(Name(lastCell), QString("0.00"));
    QCOMPARE(lastCell->tableCellInterface()->rowIndex(), INT_MAX - 1);
    QCOMPARE(table->indexOfChild(lastCell), -1);  // beyond what an int index reaches
    QVERIFY(lastCell->rect().isEmpty() && lastCell->state().offscreen);
    QVERIFY(asked == std::set<std::int32_t>{INT_MAX - 1});

    QItemSelectionModel* selection = view.selectionModel();
    Events().clear();
    selection->select(QItemSelection(model.index(0, 0), model.index(INT_MAX - 1, 4)),
                      QItemSelectionModel::Select);
    QCOMPARE(t->selectedRowCount(), INT_MAX);
    QCOMPARE(t->selectedCellCount(), INT_MAX);
    QCOMPARE(t->selectedColumnCount(), 5);
    QCOMPARE(t->selectedRows().size(), jorvane::schedule::kSelectionListLimit);
    QCOMPARE(t->selectedCells().size(), jorvane::schedule::kSelectionListLimit);
    QVERIFY(t->isRowSelected(INT_MAX - 1));
    QVERIFY(!Events().isEmpty() && Events().size() < 100);  // a few cells, then the table as a whole
    QCOMPARE(Events().last().type, QAccessible::SelectionWithin);

    // Far more cells asked for than are kept: the oldest go.
    QList<QAccessible::Id> ids;
    const int asks = int(jorvane::schedule::kCellInterfaceLimit) + 200;
    for (int i = 0; i < asks; ++i)
      ids << QAccessible::uniqueId(t->cellAt(int((std::int64_t{i} * 2097143) % INT_MAX), i % 5));
    int alive = 0;
    for (QAccessible::Id id : ids) alive += QAccessible::accessibleInterface(id) ? 1 : 0;
    QCOMPARE(alive, int(jorvane::schedule::kCellInterfaceLimit));
    QVERIFY(!QAccessible::accessibleInterface(ids.first()));
    QVERIFY(QAccessible::accessibleInterface(ids.last()));
  }
};

JORVANE_QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
