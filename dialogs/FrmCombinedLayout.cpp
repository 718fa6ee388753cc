#include "dialogs/FrmCombinedLayout.h"

namespace jorvane::dialogs {

using K = DialogControl;
using F = forms::FontRole;

// clang-format off
const DialogLayout kFrmCombinedLayout[] = {
  // name              kind           left top  w    h    text                  font      colour   auto
  // The 公积金 part: the panel's loan.
  {"StaticText1",      K::Text,       { 16,  17,  80,  20}, "公积金贷款",        F::Input, 0,       true},
  {"StaticText2",      K::Caption,    {112,  17,  80,  17}, "贷款金额：",        F::Input, 0,       false},
  {"TxtGjjLoan",       K::ShownEdit,  {194,  14,  80,  24}, "",                  F::Input, 0,       false},
  {"StaticText3",      K::Text,       {280,  17,  36,  20}, "万元",              F::Input, 0,       true},
  {"StaticText4",      K::Caption,    {322,  17,  80,  17}, "贷款期限：",        F::Input, 0,       false},
  {"TxtGjjMonths",     K::ShownEdit,  {404,  14,  64,  24}, "",                  F::Input, 0,       false},
  {"StaticText5",      K::Text,       {474,  17,  36,  20}, "个月",              F::Input, 0,       true},
  {"StaticText6",      K::Caption,    {516,  17,  80,  17}, "贷款利率：",        F::Input, 0,       false},
  {"TxtGjjRate",       K::ShownEdit,  {598,  14,  56,  24}, "",                  F::Input, 0,       false},
  {"StaticText7",      K::Text,       {660,  17,  76,  20}, "%(年利率)",         F::Input, 0,       true},
  {"StaticText8",      K::Caption,    {112,  51,  80,  17}, "还款方式：",        F::Input, 0,       false},
  {"TxtMethod",        K::ShownEdit,  {194,  48,  80,  24}, "",                  F::Input, 0,       false},
  {"BtnGjjPlan",       K::Button,     {322,  46, 150,  28}, "公积金部分调整…",   F::Input, 0,       false},
  {"LblGjjEvents",     K::Text,       {482,  51,  80,  20}, "",                  F::Input, 0,       true},
  // The 商业 part, typed; each field's message under it.
  {"StaticText9",      K::Text,       { 16,  99,  80,  20}, "商业贷款",          F::Input, 0,       true},
  {"StaticText10",     K::Caption,    {112,  99,  80,  17}, "贷款金额：",        F::Input, 0,       false},
  {"TxtBizLoan",       K::Edit,       {194,  96,  80,  24}, "",                  F::Input, 0,       false},
  {"StaticText11",     K::Text,       {280,  99,  36,  20}, "万元",              F::Input, 0,       true},
  {"LblMsgBizLoan",    K::Text,       {194, 125,   0,   0}, "",                  F::Note,  forms::kRed,    true},
  {"StaticText12",     K::Caption,    {322,  99,  80,  17}, "贷款期限：",        F::Input, 0,       false},
  {"CmbBizTerm",       K::Combo,      {404,  96, 120,  24}, "",                  F::Input, forms::kMaroon, false},
  {"TxtBizMonths",     K::Edit,       {530,  96,  56,  24}, "",                  F::Input, 0,       false},
  {"StaticText13",     K::Text,       {592,  99,  36,  20}, "个月",              F::Input, 0,       true},
  {"LblMsgBizMonths",  K::Text,       {530, 125,   0,   0}, "",                  F::Note,  forms::kRed,    true},
  {"StaticText14",     K::Caption,    {112, 145,  80,  17}, "贷款利率：",        F::Input, 0,       false},
  {"TxtBizRate",       K::Edit,       {194, 142,  80,  24}, "",                  F::Input, 0,       false},
  {"StaticText15",     K::Text,       {280, 145,  76,  20}, "%(年利率)",         F::Input, 0,       true},
  {"LblMsgBizRate",    K::Text,       {194, 171,   0,   0}, "",                  F::Note,  forms::kRed,    true},
  {"BtnBizPlan",       K::Button,     {404, 140, 150,  28}, "商业部分调整…",     F::Input, 0,       false},
  {"LblBizEvents",     K::Text,       {564, 145,  80,  20}, "",                  F::Input, 0,       true},
  {"BtnCalc",          K::Button,     {664,  92,  96,  28}, "计算",              F::Input, 0,       false},
  {"BtnClose",         K::Button,     {664, 130,  96,  28}, "关闭",              F::Input, 0,       false},
  // The results, row by row.
  {"StaticText16",     K::Caption,    { 16, 197, 128,  17}, "首月月供合计：",    F::Input, 0,       false},
  {"TxtFirstTotal",    K::ResultEdit, {146, 194, 110,  24}, "",                  F::Input, 0,       false},
  {"LblGjjPayment",    K::Caption,    {262, 197, 128,  17}, "公积金每期月供：",  F::Input, 0,       false},
  {"TxtGjjPayment",    K::ResultEdit, {392, 194, 110,  24}, "",                  F::Input, 0,       false},
  {"LblBizPayment",    K::Caption,    {508, 197, 128,  17}, "商业每期月供：",    F::Input, 0,       false},
  {"TxtBizPayment",    K::ResultEdit, {638, 194, 110,  24}, "",                  F::Input, 0,       false},
  {"StaticText17",     K::Caption,    { 16, 229, 128,  17}, "利息总额：",        F::Input, 0,       false},
  {"TxtInterest",      K::ResultEdit, {146, 226, 110,  24}, "",                  F::Input, 0,       false},
  {"StaticText18",     K::Caption,    {262, 229, 128,  17}, "还款总额：",        F::Input, 0,       false},
  {"TxtTotal",         K::ResultEdit, {392, 226, 110,  24}, "",                  F::Input, 0,       false},
  {"StaticText19",     K::Caption,    {508, 229, 128,  17}, "最后一期：",        F::Input, 0,       false},
  {"TxtLastMonth",     K::ResultEdit, {638, 226, 110,  24}, "",                  F::Input, 0,       false},
  {"LblDecline",       K::Caption,    { 16, 261, 128,  17}, "每月递减：",        F::Input, 0,       false},
  {"TxtDecline",       K::ResultEdit, {146, 258, 110,  24}, "",                  F::Input, 0,       false},
  // The combined months.
  {"LVCombined",       K::Table,      { 16, 292, 744, 292}, "",                  F::Input, 0,       false},
};
// clang-format on
const int kFrmCombinedLayoutCount =
    static_cast<int>(sizeof kFrmCombinedLayout / sizeof kFrmCombinedLayout[0]);

}  // namespace jorvane::dialogs
