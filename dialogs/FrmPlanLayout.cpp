#include "dialogs/FrmPlanLayout.h"

namespace jorvane::dialogs {

using K = DialogControl;
using F = forms::FontRole;

// clang-format off
const DialogLayout kFrmPlanLayout[] = {
  // name              kind           left top  w    h    text                  font      colour auto
  {"StaticText1",      K::Caption,    { 16,  17,  80,  17}, "贷款金额：",        F::Input, 0,    false},
  {"TxtLoan",          K::ShownEdit,  { 98,  14,  88,  24}, "",                  F::Input, 0,    false},
  {"StaticText2",      K::Text,       {192,  17,  36,  20}, "万元",              F::Input, 0,    true},
  {"StaticText3",      K::Caption,    {236,  17,  80,  17}, "贷款期限：",        F::Input, 0,    false},
  {"TxtMonths",        K::ShownEdit,  {318,  14,  88,  24}, "",                  F::Input, 0,    false},
  {"StaticText4",      K::Text,       {412,  17,  36,  20}, "个月",              F::Input, 0,    true},
  {"StaticText5",      K::Caption,    {456,  17,  80,  17}, "贷款利率：",        F::Input, 0,    false},
  {"TxtRate",          K::ShownEdit,  {538,  14,  64,  24}, "",                  F::Input, 0,    false},
  {"StaticText6",      K::Text,       {608,  17,  76,  20}, "%(年利率)",         F::Input, 0,    true},
  {"StaticText7",      K::Caption,    {688,  17,  80,  17}, "还款方式：",        F::Input, 0,    false},
  {"TxtMethod",        K::ShownEdit,  {770,  14,  88,  24}, "",                  F::Input, 0,    false},
  // The event form; each field's message under it.
  {"StaticText8",      K::Caption,    { 16,  59,  80,  17}, "期次：",            F::Input, 0,    false},
  {"TxtEventMonth",    K::Edit,       { 98,  56,  88,  24}, "",                  F::Input, 0,    false},
  {"LblMsgMonth",      K::Text,       { 98,  85,   0,   0}, "",                  F::Note,  forms::kRed, true},
  {"StaticText9",      K::Caption,    {196,  59, 120,  17}, "提前还款金额：",    F::Input, 0,    false},
  {"TxtEventAmount",   K::Edit,       {318,  56,  88,  24}, "",                  F::Input, 0,    false},
  {"StaticText10",     K::Text,       {412,  59,  36,  20}, "万元",              F::Input, 0,    true},
  {"LblMsgAmount",     K::Text,       {318,  85,   0,   0}, "",                  F::Note,  forms::kRed, true},
  {"StaticText11",     K::Caption,    {456,  59,  80,  17}, "新利率：",          F::Input, 0,    false},
  {"TxtEventRate",     K::Edit,       {538,  56,  64,  24}, "",                  F::Input, 0,    false},
  {"StaticText12",     K::Text,       {608,  59,  76,  20}, "%(年利率)",         F::Input, 0,    true},
  {"LblMsgRate",       K::Text,       {538,  85,   0,   0}, "",                  F::Note,  forms::kRed, true},
  {"StaticText13",     K::Caption,    { 16, 106,  80,  17}, "调整方式：",        F::Input, 0,    false},
  {"RBtnShorten",      K::Radio,      {  0,   2, 120,  17}, "缩短还款期限",      F::Input, 0,    false},
  {"RBtnLower",        K::Radio,      {128,   2, 120,  17}, "减少每月还款",      F::Input, 0,    false},
  {"BtnAddEvent",      K::Button,     {372, 100,  96,  28}, "添加",              F::Input, 0,    false},
  // The events, in month order.
  {"LVEvents",         K::Table,      { 16, 140, 440, 130}, "",                  F::Input, 0,    false},
  {"BtnRemoveEvent",   K::Button,     {468, 140,  96,  28}, "删除",              F::Input, 0,    false},
  {"BtnCalc",          K::Button,     {848,  54,  96,  28}, "计算",              F::Input, 0,    false},
  {"BtnClose",         K::Button,     {848,  92,  96,  28}, "关闭",              F::Input, 0,    false},
  // The results.
  {"StaticText14",     K::Caption,    {600, 143, 100,  17}, "最后一期：",        F::Input, 0,    false},
  {"TxtNewEnd",        K::ResultEdit, {702, 140, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText15",     K::Caption,    {600, 175, 100,  17}, "减少期数：",        F::Input, 0,    false},
  {"TxtSavedMonths",   K::ResultEdit, {702, 172, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText16",     K::Caption,    {600, 207, 100,  17}, "利息总额：",        F::Input, 0,    false},
  {"TxtNewInterest",   K::ResultEdit, {702, 204, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText17",     K::Caption,    {600, 239, 100,  17}, "节省利息：",        F::Input, 0,    false},
  {"TxtSavedInterest", K::ResultEdit, {702, 236, 120,  24}, "",                  F::Input, 0,    false},
  {"StaticText18",     K::Caption,    {600, 271, 100,  17}, "还款总额：",        F::Input, 0,    false},
  {"TxtNewTotal",      K::ResultEdit, {702, 268, 120,  24}, "",                  F::Input, 0,    false},
  {"LblPayoff",        K::Text,       { 16, 278, 560,  20}, "",                  F::Input, 0,    true},
  // The segments, then every month of the plan.
  {"LVSegments",       K::Table,      { 16, 306, 428, 282}, "",                  F::Input, 0,    false},
  {"LVPlan",           K::Table,      {456, 306, 488, 282}, "",                  F::Input, 0,    false},
  // What the shaded months are, under the table while it has any.
  {"LblShadeNote",     K::Text,       {456, 592, 488,  20}, "浅黄色底的行是调整后首期，鼠标指向该行可查看是哪项调整。", F::Input, 0, true},
};
// clang-format on
const int kFrmPlanLayoutCount = static_cast<int>(sizeof kFrmPlanLayout / sizeof kFrmPlanLayout[0]);

}  // namespace jorvane::dialogs
