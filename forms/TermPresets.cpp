#include "forms/TermPresets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace jorvane::forms {

namespace {

// The open list of the term presets shows rows of 16 pixels.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// The open list drops below the box and shows at most its visible items,
// scrolling to the rest. A style that opens it as a menu over the box
// (Fusion does) shows every item at once, whatever is asked.
class ListBelowStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

QString TermPresetText(int index) {
  return index == 0 ? QStringLiteral("半年(6期)") : QStringLiteral("%1年(%2期)").arg(index).arg(12 * index);
}

std::int32_t TermPresetMonths(int index) { return index == 0 ? 6 : 12 * index; }

int TermPresetOf(std::int32_t months) {
  for (int i = 0; i < kTermPresetCount; ++i)
    if (TermPresetMonths(i) == months) return i;
  return -1;
}

void FillTermPresets(QComboBox* combo) {
  auto* style = new ListBelowStyle;
  style->setParent(combo);
  combo->setStyle(style);
  // The list was made under the menu style, which scrolls by arrows alone.
  combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  combo->setItemDelegate(new FixedHeightDelegate(16, combo));
  combo->setMaxVisibleItems(12);
  for (int i = 0; i < kTermPresetCount; ++i) combo->addItem(TermPresetText(i));
}

}  // namespace jorvane::forms
