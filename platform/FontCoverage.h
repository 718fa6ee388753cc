#pragma once
// Whether the installed fonts can show a text. Without Chinese fonts every
// Chinese character is drawn as a box on screen and left out of a PDF file
// altogether, so the program checks before it relies on them.

#include <QString>

class QFont;

namespace jorvane::platform {

// The Debian packages that give the program its Chinese faces.
inline constexpr char kChineseFontPackages[] = "fonts-arphic-uming fonts-wqy-zenhei";

// The characters of `text`, each once and in order of appearance, that
// neither `font` nor any face Qt falls back to for it has a glyph for.
// White space and control characters are not looked at.
QString MissingCharacters(const QString& text, const QFont& font);

}  // namespace jorvane::platform
