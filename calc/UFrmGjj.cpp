#include "calc/UFrmGjj.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <vector>

#include "assets/Artwork.h"
#include "assets/WebAddresses.h"
#include "calc/FrmGjjAccessible.h"
#include "calc/FrmGjjLayout.h"
#include "charts/ChartEntry.h"
#include "dialogs/CombinedEntry.h"
#include "dialogs/PlanEntry.h"
#include "dialogs/PrepayEntry.h"
#include "forms/ChoiceTabStop.h"
#include "forms/ResultField.h"
#include "forms/TermPresets.h"
#include "forms/UTUtils.h"
#include "loanview/LedgerEntry.h"
#include "numeric/MathErrors.h"
#include "numeric/Schedule.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "platform/ShellLauncher.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"

using jorvane::forms::FontRole;
using jorvane::forms::LayoutFont;
using jorvane::forms::TUtils;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace jorvane::calc {

namespace {

// The same text as LblPayment has in the layout, so a new panel and a reset one look alike.
const QString kEqualInstallmentCaption = QStringLiteral("每期月供：");
const QString kEqualPrincipalCaption = QStringLiteral("首月月供：");

// The panel's own rates, written with the regional separator so that its
// reader takes them back ("3.75" shows "3,75" under a German locale).
QString RateText(const char* digits) {
  return QString::fromLatin1(digits).replace(u'.', QChar(jorvane::platform::DecimalSeparator()));
}

QPixmap Artwork(const char* path) {
  const qreal dpr = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  return jorvane::assets::RenderArtwork(QString::fromLatin1(path), dpr);
}

// What a calculation may change before its schedule runs; put back when the
// user cancels a long one, so cancelling leaves the panel as it was.
struct PanelTexts {
  // The interest, total and payment fields are left out because they are written only after a run
  // has finished. isHidden reads the field's own setting; isVisible would also be false while the
  // whole panel is not on screen.
  explicit PanelTexts(const TFrmGjj& p)
      : loan(p.TxtLoan->text()),
        months(p.TxtMonths->text()),
        rate(p.TxtRate->text()),
        decline(p.TxtDecline->text()),
        payment(p.LblPayment->text()),
        messages{p.LblMsg_1->text(), p.LblMsg_2->text(), p.LblMsg_3->text()},
        declineShown(!p.TxtDecline->isHidden()) {}

  // The caption and field of the monthly decrease are shown and hidden together, so one flag
  // serves both.
  void Restore(TFrmGjj& p) const {
    p.TxtLoan->setText(loan);
    p.TxtMonths->setText(months);
    p.TxtRate->setText(rate);
    p.TxtDecline->setText(decline);
    SetCaption(p.LblPayment, payment);
    SetCaption(p.LblMsg_1, messages[0]);
    SetCaption(p.LblMsg_2, messages[1]);
    SetCaption(p.LblMsg_3, messages[2]);
    p.lblDecline->setVisible(declineShown);
    p.TxtDecline->setVisible(declineShown);
  }

  QString loan, months, rate, decline, payment, messages[3];
  bool declineShown;
};

}  // namespace

TFrmGjj::TFrmGjj(QWidget* owner) : QWidget(owner), ImageList2(75, 29) {
  // Before any control exists: a screen reader may ask about one at once.
  jorvane::calc::InstallAccessibleInterfaces();
  BuildLayout();

  // The term presets, half a year and 1 to 30 years; the open list shows 12.
  jorvane::forms::FillTermPresets(CmbMonths);
  // Not a change the user made: the presets' handler does not run.
  CmbMonths->setCurrentIndex(jorvane::forms::kDefaultTermPreset);
  // The starting rate differs from what Reset and the presets give.
  TxtMonths->setText(QStringLiteral("240"));
  TxtRate->setText(RateText("3.75"));
  lblDecline->hide();
  TxtDecline->hide();
  SetCaption(LblMsg_1, QString());
  SetCaption(LblMsg_2, QString());
  SetCaption(LblMsg_3, QString());
  InitScheduleColumns();
  for (QLineEdit* result : {TxtPayment, TxtInterest, TxtTotal, TxtDecline})
    jorvane::forms::TieWholeTextTip(result);
  jorvane::calc::MakeAccessible(*this);
  scheduleActions_ = new jorvane::schedule::ScheduleActions(LVMakvora, [this] { return ShownDocument(); });
  // The windows' own tables get the loan window's entry too: this layer sees both.
  const jorvane::dialogs::TableMenuHook tableEntries = jorvane::loanview::LedgerEntry::TableHook();
  prepayEntry_ = new jorvane::dialogs::PrepayEntry(
      LVMakvora, scheduleActions_->Menu(),
      [this] {
        return jorvane::dialogs::PrepaySource{shownSchedule_, ShownDocument(), shownLoan_};
      },
      tableEntries);
  const auto shownLoan = [this] {
    return jorvane::dialogs::PanelLoan{shownSchedule_, shownLoan_, ShownDocument()};
  };
  planEntry_ = new jorvane::dialogs::PlanEntry(LVMakvora, scheduleActions_->Menu(), shownLoan, tableEntries);
  combinedEntry_ =
      new jorvane::dialogs::CombinedEntry(LVMakvora, scheduleActions_->Menu(), shownLoan, tableEntries);
  new jorvane::loanview::LedgerEntry(LVMakvora, scheduleActions_->Menu(), shownLoan);
  new jorvane::charts::ChartEntry(LVMakvora, scheduleActions_,
                                  [this] { return jorvane::charts::ScheduleChart(shownSchedule_); });
}

jorvane::schedule::ScheduleDocument TFrmGjj::ShownDocument() const {
  return {model_->Shown(), QStringLiteral("还款计划"), shownInputs_, shownTotals_, shownFileStem_};
}

TFrmGjj::~TFrmGjj() = default;

void TFrmGjj::BuildLayout() {
  setObjectName(QStringLiteral("FrmGjj"));
  resize(jorvane::calc::kPanelWidth, jorvane::calc::kPanelHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(jorvane::forms::kWhite));
  setPalette(white);
  setAutoFillBackground(true);

  std::vector<std::pair<int, QWidget*>> tabStops;
  for (int i = 0; i < jorvane::calc::kFrmGjjLayoutCount; ++i) {
    const ControlLayout& c = jorvane::calc::kFrmGjjLayout[i];
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::Image: {
        auto* image = new jorvane::platform::ImageControl(this);
        image->SetAutoSize(c.autoSize);
        w = image;
        break;
      }
      case ControlKind::Label:
      case ControlKind::StaticText: {
        auto* label = new jorvane::platform::Label(this);
        label->setText(QString::fromUtf8(c.text));
        label->setAlignment((c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (c.kind == ControlKind::Label) {  // labels are opaque on white
          label->setAutoFillBackground(true);
          QPalette p = label->palette();
          p.setColor(QPalette::Window, QColor(jorvane::forms::kWhite));
          label->setPalette(p);
        }
        w = label;
        break;
      }
      case ControlKind::Edit: w = new QLineEdit(this); break;
      case ControlKind::ListView: w = new jorvane::schedule::ScheduleView(this); break;
      case ControlKind::ComboBox: w = new jorvane::platform::ComboBox(this); break;  // a drop-down list
      case ControlKind::RadioButton: w = new QRadioButton(QString::fromUtf8(c.text), this); break;
    }
    w->setObjectName(QString::fromLatin1(c.name));
    if (c.font != forms::FontRole::None) w->setFont(forms::LayoutFont(c.font));
    if (c.color != 0) {
      QPalette p = w->palette();
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor::fromRgba(c.color));
      w->setPalette(p);
    }
    w->setGeometry(c.geometry);
    if (auto* label = qobject_cast<jorvane::platform::Label*>(w)) label->SetAutoSize(c.autoSize);
    const bool takesFocus = c.kind == ControlKind::Edit || c.kind == ControlKind::ListView ||
                            c.kind == ControlKind::ComboBox || c.kind == ControlKind::RadioButton;
    if (takesFocus) {
      tabStops.emplace_back(c.tabOrder, w);
    } else {
      w->setFocusPolicy(Qt::NoFocus);
    }
  }

  auto find = [this](auto*& member, const char* name) { jorvane::platform::BindControl(this, member, name); };
  find(BtnCalc, "BtnCalc");
  find(BtnReset, "BtnReset");
  find(Label1, "Label1");
  find(Label2, "Label2");
  find(Label3, "Label3");
  find(Label4, "Label4");
  find(StaticText2, "StaticText2");
  find(StaticText3, "StaticText3");
  find(StaticText4, "StaticText4");
  find(StaticText5, "StaticText5");
  find(StaticText6, "StaticText6");
  find(StaticText7, "StaticText7");
  find(StaticText9, "StaticText9");
  find(StaticText12, "StaticText12");
  find(StaticText13, "StaticText13");
  find(LblPayment, "LblPayment");
  find(lblDecline, "lblDecline");
  find(LblMsg_1, "LblMsg_1");
  find(LblMsg_2, "LblMsg_2");
  find(LblMsg_3, "LblMsg_3");
  find(TxtLoan, "TxtLoan");
  find(TxtMonths, "TxtMonths");
  find(TxtRate, "TxtRate");
  find(TxtInterest, "TxtInterest");
  find(TxtPayment, "TxtPayment");
  find(TxtTotal, "TxtTotal");
  find(TxtDecline, "TxtDecline");
  find(CmbMonths, "CmbMonths");
  find(RBtnBenXi, "RBtnBenXi");
  find(RBtnBenJin, "RBtnBenJin");
  find(LVMakvora, "LVMakvora");

  // Tab follows the layout's tab-order numbers, not the screen.
  std::sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);

  RBtnBenXi->setChecked(true);
  jorvane::forms::KeepTabStopOnChecked(RBtnBenXi, RBtnBenJin);

  Label4->setCursor(Qt::PointingHandCursor);
  connect(Label4, &jorvane::platform::Label::Click, this, &TFrmGjj::Label4Click);

  BtnCalc->SetPicture(Artwork(jorvane::assets::kCalcStored));
  BtnReset->SetPicture(Artwork(jorvane::assets::kResetStored));
  for (const char* path : {jorvane::assets::kCalcNormal, jorvane::assets::kCalcPressed,
                           jorvane::assets::kResetNormal, jorvane::assets::kResetPressed})
    ImageList2.Add(Artwork(path));
  using jorvane::platform::ImageControl;
  connect(BtnCalc, &ImageControl::Click, this, &TFrmGjj::BtnCalcClick);
  connect(BtnCalc, &ImageControl::MouseDown, this, &TFrmGjj::BtnCalcMouseDown);
  connect(BtnCalc, &ImageControl::MouseUp, this, &TFrmGjj::BtnCalcMouseUp);
  connect(BtnReset, &ImageControl::Click, this, &TFrmGjj::BtnResetClick);
  connect(BtnReset, &ImageControl::MouseDown, this, &TFrmGjj::BtnResetMouseDown);
  connect(BtnReset, &ImageControl::MouseUp, this, &TFrmGjj::BtnResetMouseUp);

  connect(CmbMonths, &jorvane::platform::ComboBox::Change, this, &TFrmGjj::CmbMonthsChange);
  for (QLineEdit* edit : {TxtLoan, TxtMonths, TxtRate}) edit->installEventFilter(this);

  model_ = new jorvane::schedule::ScheduleModel(this);
}

void TFrmGjj::InitScheduleColumns() {
  // The model supplies the five captions and alignments, the view the widths.
  LVMakvora->setModel(model_);
}

void TFrmGjj::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Restoring a minimised window shows the panel again spontaneously; the
  // focus then stays where the user left it.
  if (!event->spontaneous()) FocusLoanOnShow();
}

// The check makes a call on a hidden panel do nothing.
void TFrmGjj::FocusLoanOnShow() {
  if (isVisible()) TxtLoan->setFocus(Qt::OtherFocusReason);
}

// Turns key presses in the three inputs into calls of their handlers. The code is a local copy, so
// a handler that changed it would not alter what the edit receives.
bool TFrmGjj::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Windows' virtual-key code for Enter, which both Enter keys give.
    int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : key->key();
    if (watched == TxtLoan) TxtLoanKeyDown(code, key->modifiers());
    if (watched == TxtMonths) TxtMonthsKeyDown(code, key->modifiers());
    if (watched == TxtRate) TxtRateKeyDown(code, key->modifiers());
  }
  return false;  // the edit handles the key as well
}

void TFrmGjj::TxtLoanKeyDown(int& key, Qt::KeyboardModifiers) {
  if (key == 13) BtnCalcClick();
}
void TFrmGjj::TxtMonthsKeyDown(int& key, Qt::KeyboardModifiers) {
  if (key == 13) BtnCalcClick();
}
void TFrmGjj::TxtRateKeyDown(int& key, Qt::KeyboardModifiers) {
  if (key == 13) BtnCalcClick();
}

void TFrmGjj::BtnCalcClick() {
  Guarded([this] {
    const PanelTexts before(*this);
    rowsOfThisCalculation_ = false;
    try {
      SetCaption(LblMsg_1, QString());
      SetCaption(LblMsg_2, QString());
      SetCaption(LblMsg_3, QString());
      int errorFlag = 0;
      double loan = 0, rate = 0;
      int months = 0;
      TUtils::ReadFloatEdit(TxtLoan, LblMsg_1, -1.0, loan, errorFlag);
      TUtils::ReadIntEdit(TxtMonths, LblMsg_2, -1, months, errorFlag);
      TUtils::ReadFloatEdit(TxtRate, LblMsg_3, -1.0, rate, errorFlag);
      if (errorFlag != 0) return;

      const bool installment = RBtnBenXi->isChecked();
      lblDecline->setVisible(!installment);
      TxtDecline->setVisible(!installment);
      TxtDecline->clear();
      SetCaption(LblPayment, installment ? kEqualInstallmentCaption : kEqualPrincipalCaption);
      if (installment) {
        CalcEqualInstallment(months, loan, rate);
      } else {
        CalcEqualPrincipal(months, loan, rate);
      }
    } catch (const CalculationCancelled&) {
      before.Restore(*this);
    } catch (...) {
      // The figures on view belong to other inputs now (an overflow while
      // reading included): they go before the error's box comes up. Rows
      // of these inputs, those before a month that overflowed, stay.
      EmptyResults(!rowsOfThisCalculation_);
      throw;
    }
  });
}

void TFrmGjj::EmptyResults(bool table) {
  if (table) {
    shownSchedule_.reset();
    model_->Clear();
  }
  TxtPayment->clear();
  TxtInterest->clear();
  TxtTotal->clear();
  TxtDecline->clear();
}

void TFrmGjj::RunSchedule(Schedule& schedule) {
  // Long terms take seconds: the progress shows after a moment, with a way
  // out, and nothing else on the panel can run while the pass goes on.
  if (jorvane::schedule::RunWithProgress(schedule, this) == Schedule::Outcome::Cancelled)
    throw CalculationCancelled();
}

void TFrmGjj::ShowSchedule(const std::shared_ptr<Schedule>& schedule) {
  RunSchedule(*schedule);
  // The table shows the months that were computed: all of them, or those
  // before a month that left the double range (nothing to prepay from).
  shownSchedule_ = schedule->RowCount() == schedule->Months() ? schedule : nullptr;
  model_->SetSchedule(schedule);
  rowsOfThisCalculation_ = true;
  // The inputs as the edits show them after reading; the totals follow once
  // they are written (a schedule cut short by an overflow has none).
  shownInputs_ = {
      StaticText3->text() + TxtLoan->text() + u' ' + StaticText6->text(),
      StaticText4->text() + TxtMonths->text() + u' ' + StaticText2->text(),
      StaticText12->text() + TxtRate->text() + StaticText5->text(),
      StaticText13->text() +
          (schedule->Method() == RepaymentMethod::EqualInstallment ? RBtnBenXi->text() : RBtnBenJin->text())};
  shownTotals_.clear();
  shownFileStem_ = QStringLiteral("还款计划_%1万_%2期").arg(TxtLoan->text(), TxtMonths->text());
  if (schedule->RowCount() != schedule->Months()) throw jorvane::numeric::EOverflow();
}

// The schedule is held by a shared pointer because the model and shownSchedule_ both go on using
// it after this method returns.
void TFrmGjj::CalcEqualInstallment(int n, double loan, double rate) {
  const auto schedule =
      std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualInstallment, n, loan, rate));
  ShowSchedule(schedule);
  // Set only after ShowSchedule has returned, so a cancelled run leaves the earlier loan in place
  // beside the earlier schedule.
  shownLoan_ = {RepaymentMethod::EqualInstallment, n, loan, rate, {}};
  TxtPayment->setText(TUtils::FormatAmount(schedule->Payment()));
  TxtInterest->setText(TUtils::FormatAmount(schedule->Interest()));
  TxtTotal->setText(TUtils::FormatAmount(schedule->TotalRepaid()));
  // Has to follow the three writes above, since it reads the amounts back from the fields.
  NoteTotals(false);
}

// The same sequence as for equal installments, with the monthly decrease as a fourth figure; here
// the payment field holds the first month's payment.
void TFrmGjj::CalcEqualPrincipal(int n, double loan, double rate) {
  const auto schedule =
      std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualPrincipal, n, loan, rate));
  ShowSchedule(schedule);
  shownLoan_ = {RepaymentMethod::EqualPrincipal, n, loan, rate, {}};
  TxtInterest->setText(TUtils::FormatAmount(schedule->Interest()));
  TxtTotal->setText(TUtils::FormatAmount(schedule->TotalRepaid()));
  TxtPayment->setText(TUtils::FormatAmount(schedule->Payment()));
  // With a term of one month there is no second payment: the decrease is the
  // first payment itself, as the calculator has always shown it.
  TxtDecline->setText(TUtils::FormatAmount(schedule->Decline()));
  NoteTotals(true);
}

// Joins each caption with the text of its field, so a document repeats exactly what the panel
// shows. The captions already end in a colon, so nothing is put between. The decrease is added
// only for equal principal, as its field is empty otherwise.
void TFrmGjj::NoteTotals(bool decline) {
  shownTotals_ = {StaticText7->text() + TxtInterest->text(), LblPayment->text() + TxtPayment->text(),
                  StaticText9->text() + TxtTotal->text()};
  if (decline) shownTotals_ << lblDecline->text() + TxtDecline->text();
}

bool TFrmGjj::ExportCsv(const QString& path) { return scheduleActions_->ExportCsv(path); }

bool TFrmGjj::ExportPdf(const QString& path) { return scheduleActions_->ExportPdf(path); }

void TFrmGjj::BtnResetClick() {
  Guarded([this] {
    CmbMonths->setCurrentIndex(jorvane::forms::kDefaultTermPreset);  // the presets' handler does not run
    TxtMonths->setText(QStringLiteral("240"));
    RBtnBenXi->setChecked(true);
    shownSchedule_.reset();
    model_->Clear();
    TxtPayment->clear();
    TxtInterest->clear();
    TxtTotal->clear();
    lblDecline->hide();
    TxtDecline->hide();
    TxtDecline->clear();
    SetCaption(LblPayment, kEqualInstallmentCaption);
    SetCaption(LblMsg_1, QString());
    SetCaption(LblMsg_2, QString());
    SetCaption(LblMsg_3, QString());
    TxtRate->setText(RateText("3.25"));
    TxtLoan->setFocus(Qt::OtherFocusReason);
    TxtLoan->clear();
  });
}

void TFrmGjj::CmbMonthsChange() {
  Guarded([this] {
    const int i = CmbMonths->currentIndex();
    TxtMonths->setText(QString::number(jorvane::forms::TermPresetMonths(i)));
    TxtRate->setText(RateText(i < 5 ? "2.75" : "3.25"));
  });
}

// Does not go through Guarded as the button handlers do, because the catch-all already stops every
// exception here.
void TFrmGjj::Label4Click() {
  // A link that cannot be opened changes nothing and says nothing.
  try {
    jorvane::platform::OpenWithShell(this, QStringLiteral("open"),
                                     QString::fromLatin1(jorvane::assets::kRateTableAddress));
  } catch (...) {
  }
}

// The index counts the artwork in the order BuildLayout added it to the image list.
void TFrmGjj::ShowButtonImage(jorvane::platform::ImageControl* button, int index) {
  // The picture is emptied first; the control keeps its size, and the new
  // look is drawn from the image list into a fresh picture.
  button->ClearPicture();
  button->SetPicture(ImageList2.Draw(index));
}

void TFrmGjj::BtnCalcMouseDown() {
  Guarded([this] { ShowButtonImage(BtnCalc, 1); });
}
// Draws the normal look from the list; the stored picture set at construction is not used again
// after the first press.
void TFrmGjj::BtnCalcMouseUp() {
  Guarded([this] { ShowButtonImage(BtnCalc, 0); });
}
void TFrmGjj::BtnResetMouseDown() {
  Guarded([this] { ShowButtonImage(BtnReset, 3); });
}
// Index 2 is the reset button's normal look, the counterpart of 3 while it is pressed.
void TFrmGjj::BtnResetMouseUp() {
  Guarded([this] { ShowButtonImage(BtnReset, 2); });
}

}  // namespace jorvane::calc

#include "moc_UFrmGjj.cpp"
