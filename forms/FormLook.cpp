#include "forms/FormLook.h"

namespace jorvane::forms {

QFont LayoutFont(FontRole role) {
  QFont font;
  if (role == FontRole::Input) {
    font.setFamily(QString::fromUtf8(kInputFace));
    font.setPixelSize(kInputPixels);
  } else if (role == FontRole::Note) {
    font.setFamily(QString::fromUtf8(kNoteFace));
    font.setPixelSize(kNotePixels);
  }
  return font;
}

}  // namespace jorvane::forms
