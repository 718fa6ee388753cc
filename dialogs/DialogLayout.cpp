#include "dialogs/DialogLayout.h"

#include <QBoxLayout>
#include <QByteArray>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "dialogs/ChoiceBox.h"
#include "forms/ChoiceTabStop.h"
#include "forms/ResultField.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

namespace {

// The panel's width of a field, which its amounts fit.
constexpr int kFieldWidth = 120;

template <typename T>
T* Named(T* w, const char* name, forms::FontRole font = forms::FontRole::Input) {
  w->setObjectName(QString::fromLatin1(name));
  w->setFont(forms::LayoutFont(font));
  return w;
}

QLineEdit* ReadOnly(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setReadOnly(true);  // which also takes away the text cursor and the I-beam
  forms::TieWholeTextTip(edit);
  return edit;
}

}  // namespace

void SetUpWindow(QDialog* window, const char* name, const QString& title) {
  window->setObjectName(QString::fromLatin1(name));
  window->setWindowTitle(title);
  window->setModal(true);
  QPalette white = window->palette();
  white.setColor(QPalette::Window, QColor(forms::kWhite));
  window->setPalette(white);
  window->setAutoFillBackground(true);
  window->setFont(forms::LayoutFont(forms::FontRole::Input));
}

platform::Label* MakeCaption(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new platform::Label(parent), name);
  label->setText(text);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

platform::Label* MakeText(QWidget* parent, const char* name, const QString& text, forms::FontRole font,
                          QRgb color) {
  auto* label = Named(new platform::Label(parent), name, font);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setFocusPolicy(Qt::NoFocus);
  if (color != 0) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(p);
  }
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setFixedWidth(kFieldWidth);
  return edit;
}

QLineEdit* MakeResult(QWidget* parent, const char* name, int atLeast) {
  QLineEdit* edit = ReadOnly(parent, name);
  // Room for the text and the frame's margins around it.
  const int digits = QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("9999999999.99"));
  edit->setFixedWidth(std::max(atLeast, digits + 10));
  return edit;
}

QLineEdit* MakeShown(QWidget* parent, const char* name) {
  QLineEdit* edit = ReadOnly(parent, name);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Disabled, QPalette::Base));
  edit->setPalette(p);
  return edit;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text) {
  return Named(new QRadioButton(text, parent), name);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = Named(new QPushButton(text, parent), name);
  button->setMinimumSize(96, 28);
  return button;
}

schedule::ScheduleView* MakeTable(QWidget* parent, const char* name) {
  return Named(new schedule::ScheduleView(parent), name);
}

platform::ComboBox* MakeCombo(QWidget* parent, const char* name, QRgb color) {
  auto* combo = Named(new platform::ComboBox(parent), name);
  QPalette p = combo->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, QColor::fromRgba(color));
  combo->setPalette(p);
  return combo;
}

PrepayChoices MakePrepayChoices(QWidget* parent) {
  auto* box = new dialogs::ChoiceBox(parent);
  box->setObjectName(QStringLiteral("ChoiceGroup"));
  const PrepayChoices choices{box, MakeRadio(box, "RBtnShorten", QStringLiteral("缩短还款期限")),
                              MakeRadio(box, "RBtnLower", QStringLiteral("减少每月还款"))};
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (QRadioButton* choice : {choices.shorten, choices.lower}) {
    choice->setMinimumWidth(120);
    row->addWidget(choice);
  }
  row->addStretch(1);
  choices.shorten->setChecked(true);
  forms::KeepTabStopOnChecked(choices.shorten, choices.lower);
  return choices;
}

NewMonthsResults MakeNewMonthsResults(QWidget* parent, int first) {
  const auto caption = [&](int i, const QString& text) {
    const QByteArray name = "StaticText" + QByteArray::number(first + i);
    return MakeCaption(parent, name.constData(), text);
  };
  NewMonthsResults r{};
  r.endCaption = caption(0, QStringLiteral("最后一期："));
  r.newEnd = MakeResult(parent, "TxtNewEnd");
  r.savedMonthsCaption = caption(1, QStringLiteral("减少期数："));
  r.savedMonths = MakeResult(parent, "TxtSavedMonths");
  r.interestCaption = caption(2, QStringLiteral("利息总额："));
  r.interest = MakeResult(parent, "TxtNewInterest");
  r.savedInterestCaption = caption(3, QStringLiteral("节省利息："));
  r.savedInterest = MakeResult(parent, "TxtSavedInterest");
  r.totalCaption = caption(4, QStringLiteral("还款总额："));
  r.total = MakeResult(parent, "TxtNewTotal");
  return r;
}

void FitToContents(QWidget* window) {
  window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  window->layout()->activate();
}

void ChainTabs(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace jorvane::dialogs
