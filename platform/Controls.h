#pragma once
// Binding a window's named controls, built from its stored layout, to the
// members that the window's code uses.

#include <QString>
#include <QWidget>

namespace jorvane::platform {

// Points `member` at the direct child named `name`; the layout must have it.
template <typename T>
void BindControl(QWidget* owner, T*& member, const char* name) {
  member = owner->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  Q_ASSERT(member != nullptr);
}

}  // namespace jorvane::platform
