#include "dialogs/FrmPrepayLayout.h"

namespace jorvane::dialogs {

using K = PrepayControl;
using F = forms::FontRole;

// clang-format off
const PrepayLayout kFrmPrepayLayout[] = {
  // name              kind           left top  w    h    text                  font      colour auto
  {"LblMonth",         K::Text,       { 20,  16, 300,  20}, "",                  F::Input, 0,    true},
  {"StaticText1",      K::Caption,    { 20,  51, 112,  17}, "提前还款金额：",    F::Input, 0,    false},
  {"TxtAmount",        K::Edit,       {134,  48, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText2",      K::Text,       {262,  51,  36,  20}, "万元",              F::Input, 0,    true},
  {"LblMsgAmount",     K::Text,       {134,  77,   0,   0}, "",                  F::Note,  forms::kRed, true},
  {"StaticText3",      K::Caption,    { 20,  98, 112,  17}, "调整方式：",        F::Input, 0,    false},
  {"RBtnShorten",      K::Radio,      {  0,   2, 120,  17}, "缩短还款期限",      F::Input, 0,    false},
  {"RBtnLower",        K::Radio,      {128,   2, 120,  17}, "减少每月还款",      F::Input, 0,    false},
  {"BtnCalc",          K::Button,     {404,  46,  96,  28}, "计算",              F::Input, 0,    false},
  {"BtnClose",         K::Button,     {404,  92,  96,  28}, "关闭",              F::Input, 0,    false},
  {"LblNewPayment",    K::Caption,    { 20, 139, 100,  17}, "新每期月供：",      F::Input, 0,    false},
  {"TxtNewPayment",    K::ResultEdit, {122, 136, 120,  24}, "",                  F::Input, 0,    false},
  {"LblNewDecline",    K::Caption,    {262, 139, 100,  17}, "每月递减：",        F::Input, 0,    false},
  {"TxtNewDecline",    K::ResultEdit, {364, 136, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText4",      K::Caption,    { 20, 171, 100,  17}, "最后一期：",        F::Input, 0,    false},
  {"TxtNewEnd",        K::ResultEdit, {122, 168, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText5",      K::Caption,    {262, 171, 100,  17}, "减少期数：",        F::Input, 0,    false},
  {"TxtSavedMonths",   K::ResultEdit, {364, 168, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText6",      K::Caption,    { 20, 203, 100,  17}, "利息总额：",        F::Input, 0,    false},
  {"TxtNewInterest",   K::ResultEdit, {122, 200, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText7",      K::Caption,    {262, 203, 100,  17}, "节省利息：",        F::Input, 0,    false},
  {"TxtSavedInterest", K::ResultEdit, {364, 200, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText8",      K::Caption,    { 20, 235, 100,  17}, "还款总额：",        F::Input, 0,    false},
  {"TxtNewTotal",      K::ResultEdit, {122, 232, 120,  24}, "",                  F::Input, 0,    false},
  // Where the payment fields stand: a pay-off has none.
  {"LblPayoff",        K::Text,       { 20, 138, 460,  20}, "",                  F::Input, 0,    true},
  {"LVPrepay",         K::Table,      { 16, 269, 488, 297}, "",                  F::Input, 0,    false},
};
// clang-format on
const int kFrmPrepayLayoutCount = static_cast<int>(sizeof kFrmPrepayLayout / sizeof kFrmPrepayLayout[0]);

}  // namespace jorvane::dialogs
