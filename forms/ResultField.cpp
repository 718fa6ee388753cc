#include "forms/ResultField.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace jorvane::forms {

namespace {

// QLineEdit keeps this much room on either side of its text.
constexpr int kTextMargin = 2;

void UpdateTip(QLineEdit* edit) {
  const QString tip = TextIsCut(edit) ? edit->text() : QString();
  if (edit->toolTip() != tip) edit->setToolTip(tip);
}

class TipFollower : public QObject {
 public:
  explicit TipFollower(QLineEdit* edit) : QObject(edit), edit_(edit) {
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateTip(edit_); });
    edit->installEventFilter(this);
    UpdateTip(edit);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange: UpdateTip(edit_); break;
      default: break;
    }
    return false;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

bool TextIsCut(const QLineEdit* edit) {
  // The room QLineEdit lays its text out in, as its own painting finds it.
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QRect contents = edit->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                             .marginsRemoved(edit->textMargins());
  return edit->fontMetrics().horizontalAdvance(edit->text()) > contents.width() - 2 * kTextMargin;
}

void TieWholeTextTip(QLineEdit* edit) { new TipFollower(edit); }

}  // namespace jorvane::forms
