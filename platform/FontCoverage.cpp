#include "platform/FontCoverage.h"

#include <QFont>
#include <QGlyphRun>
#include <QSet>
#include <QTextLayout>

namespace jorvane::platform {
namespace {

// Lays the character out as a painter would draw it, fallback faces
// included: a glyph that no face has comes out as glyph 0.
bool Drawable(const QString& character, const QFont& font) {
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.isEmpty()) return false;
  for (const QGlyphRun& run : runs) {
    for (const quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;
    }
  }
  return true;
}

}  // namespace

QString MissingCharacters(const QString& text, const QFont& font) {
  QString missing;
  QSet<char32_t> seen;
  for (const char32_t code : text.toUcs4()) {
    if (QChar::isSpace(code) || QChar::category(code) == QChar::Other_Control) continue;
    if (seen.contains(code)) continue;
    seen.insert(code);
    const QString character = QString::fromUcs4(&code, 1);
    if (!Drawable(character, font)) missing += character;
  }
  return missing;
}

}  // namespace jorvane::platform
