#include "calc/FrmGjjLayout.h"

namespace jorvane::calc {

using K = ControlKind;
using F = forms::FontRole;

// clang-format off
const ControlLayout kFrmGjjLayout[] = {
  // name           kind            left top  w    h    text                                   font      colour   right  auto  tab
  {"BtnCalc",      K::Image,      {121, 261,  75,  29}, "",                                     F::None,  0,       false, true, -1},
  {"BtnReset",     K::Image,      {210, 261,  75,  29}, "",                                     F::None,  0,       false, true, -1},
  {"Label1",       K::Label,      { 50, 322,  36,  13}, "说明：",                               F::Note,  forms::kGrey,   false, true, -1},
  {"Label2",       K::Label,      { 73, 346, 250,  13}, "1、贷款期限和贷款利率可以手动输入；",  F::Note,  forms::kGrey,   false, false, -1},
  {"Label3",       K::Label,      { 73, 373, 264,  13}, "2、本计算器同样适用于商业贷款计算；",  F::Note,  forms::kGrey,   false, false, -1},
  {"Label4",       K::Label,      { 73, 399, 264,  13}, "3、附最新商业贷款和公积金贷款利率表。", F::Note, forms::kBlue,   false, false, -1},
  {"StaticText3",  K::StaticText, { 19,  24, 100,  17}, "贷款金额：",                           F::Input, 0,       true,  false, 0},
  {"StaticText4",  K::StaticText, { 19,  74, 100,  17}, "贷款期限：",                           F::Input, 0,       true,  false, 1},
  {"TxtMonths",    K::Edit,       {121, 111,  64,  24}, "",                                     F::Input, 0,       false, false, 2},
  {"TxtRate",      K::Edit,       {121, 161,  88,  24}, "",                                     F::Input, 0,       false, false, 3},
  {"StaticText12", K::StaticText, { 19, 164, 100,  17}, "贷款利率：",                           F::Input, 0,       true,  false, 4},
  {"TxtLoan",      K::Edit,       {121,  21, 120,  24}, "",                                     F::Input, 0,       false, false, 5},
  {"StaticText13", K::StaticText, { 19, 211, 100,  17}, "还款方式：",                           F::Input, 0,       true,  false, 6},
  {"StaticText7",  K::StaticText, {389,  24,  84,  20}, "利息总额：",                           F::Input, 0,       false, true, 7},
  {"LblPayment",   K::StaticText, {389,  74,  84,  20}, "每期月供：",                           F::Input, 0,       false, true, 8},
  {"StaticText9",  K::StaticText, {647,  24,  84,  20}, "还款总额：",                           F::Input, 0,       false, true, 9},
  {"TxtInterest",  K::Edit,       {473,  21, 120,  24}, "",                                     F::Input, 0,       false, false, 10},
  {"TxtPayment",   K::Edit,       {473,  71, 120,  24}, "",                                     F::Input, 0,       false, false, 11},
  {"TxtTotal",     K::Edit,       {731,  21, 120,  24}, "",                                     F::Input, 0,       false, false, 12},
  {"LVMakvora",    K::ListView,   {389, 122, 488, 297}, "",                                     F::Input, 0,       false, false, 13},
  {"lblDecline",   K::StaticText, {647,  74,  84,  20}, "每月递减：",                           F::Input, 0,       false, true, 14},
  {"CmbMonths",    K::ComboBox,   {121,  71, 120,  24}, "",                                     F::Input, forms::kMaroon, false, false, 15},
  {"RBtnBenXi",    K::RadioButton,{121, 211,  84,  17}, "等额本息",                             F::Input, 0,       false, false, 16},
  {"RBtnBenJin",   K::RadioButton,{229, 211,  84,  17}, "等额本金",                             F::Input, 0,       false, false, 17},
  {"TxtDecline",   K::Edit,       {731,  71, 120,  24}, "",                                     F::Input, 0,       false, false, 18},
  {"StaticText2",  K::StaticText, {195, 114,  36,  20}, "个月",                                 F::Input, 0,       false, true, 19},
  {"StaticText5",  K::StaticText, {219, 162,  76,  20}, "%(年利率)",                            F::Input, 0,       false, true, 20},
  {"StaticText6",  K::StaticText, {251,  24,  36,  20}, "万元",                                 F::Input, 0,       false, true, 21},
  // The error labels hold a placeholder in the layout; the panel empties them.
  {"LblMsg_1",     K::StaticText, {121,  50,   0,   0}, "LblMsg_1",                             F::Note,  forms::kRed,    false, true, 22},
  {"LblMsg_2",     K::StaticText, {121, 140,   0,   0}, "LblMsg_2",                             F::Note,  forms::kRed,    false, true, 23},
  {"LblMsg_3",     K::StaticText, {121, 191,   0,   0}, "LblMsg_3",                             F::Note,  forms::kRed,    false, true, 24},
};
// clang-format on
const int kFrmGjjLayoutCount = static_cast<int>(sizeof kFrmGjjLayout / sizeof kFrmGjjLayout[0]);

}  // namespace jorvane::calc
