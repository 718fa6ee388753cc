#pragma once
// The term presets of the panel's combo box, shared with the windows that
// take a term the same way (the commercial part of a combined loan): half a
// year, then 1 to 30 years, as the panel lists them.
//
//   TermPresetText(0)  -> "半年(6期)",   TermPresetMonths(0)  -> 6
//   TermPresetText(20) -> "20年(240期)", TermPresetMonths(20) -> 240

#include <QString>

#include <cstdint>

class QComboBox;

namespace jorvane::forms {

inline constexpr int kTermPresetCount = 31;
inline constexpr int kDefaultTermPreset = 20;  // "20年(240期)"

QString TermPresetText(int index);
std::int32_t TermPresetMonths(int index);
// The preset of `months`, or -1 when no preset has that term.
int TermPresetOf(std::int32_t months);

// Lists the presets in `combo` as the panel does: the open list shows 12 of
// them, in rows of 16 pixels. Selects none.
void FillTermPresets(QComboBox* combo);

}  // namespace jorvane::forms
