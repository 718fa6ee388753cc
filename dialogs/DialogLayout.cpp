#include "dialogs/DialogLayout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "forms/ResultField.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

void MakeControls(QWidget* dialog, std::span<const DialogLayout> layout, QWidget* choices) {
  std::vector<QWidget*> tabStops;
  for (const DialogLayout& c : layout) {
    const QString text = QString::fromUtf8(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
      case DialogControl::Caption:
      case DialogControl::Text: {
        auto* label = new platform::Label(dialog);
        label->setText(text);
        label->setAlignment((c.kind == DialogControl::Caption ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        w = label;
        break;
      }
      case DialogControl::Edit: w = new QLineEdit(dialog); break;
      case DialogControl::ResultEdit:
      case DialogControl::ShownEdit: {
        auto* edit = new QLineEdit(dialog);
        edit->setReadOnly(true);  // which also takes away the text cursor and the I-beam
        if (c.kind == DialogControl::ShownEdit) {
          QPalette p = edit->palette();
          p.setColor(QPalette::Base, p.color(QPalette::Disabled, QPalette::Base));
          edit->setPalette(p);
        }
        forms::TieWholeTextTip(edit);
        w = edit;
        break;
      }
      case DialogControl::Radio: w = new QRadioButton(text, choices); break;
      case DialogControl::Button: w = new QPushButton(text, dialog); break;
      case DialogControl::Table: w = new schedule::ScheduleView(dialog); break;
      case DialogControl::Combo: w = new platform::ComboBox(dialog); break;
    }
    w->setObjectName(QString::fromLatin1(c.name));
    w->setFont(forms::LayoutFont(c.font));
    if (c.color != 0) {
      QPalette p = w->palette();
      p.setColor(QPalette::WindowText, QColor::fromRgba(c.color));
      if (c.kind == DialogControl::Combo) {  // its item's text, as on the panel
        p.setColor(QPalette::Text, QColor::fromRgba(c.color));
        p.setColor(QPalette::ButtonText, QColor::fromRgba(c.color));
      }
      w->setPalette(p);
    }
    w->setGeometry(c.geometry);
    if (auto* label = qobject_cast<platform::Label*>(w)) {
      label->SetAutoSize(c.autoSize);
      label->setFocusPolicy(Qt::NoFocus);
    } else {
      tabStops.push_back(w);
    }
  }
  for (std::size_t i = 1; i < tabStops.size(); ++i) QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
}

}  // namespace jorvane::dialogs
