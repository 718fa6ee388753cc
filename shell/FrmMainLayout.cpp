#include "shell/FrmMainLayout.h"

#include "assets/Artwork.h"
#include "assets/WebAddresses.h"

namespace jorvane::shell {

using K = MainControlKind;
using F = MainFont;

FontStyle FontOf(MainFont font) {
  switch (font) {
    case F::Title: return {"楷体", 16, true, 0};
    case F::Rate: return {"MS Sans Serif", 11, false, kMaroonText};
    case F::RateBold: return {"MS Sans Serif", 11, true, kMaroonText};
    case F::Link: return {"新宋体", 19, false, kMaroonText};
    case F::LinkSmall: return {"新宋体", 15, false, kMaroonText};
    case F::Window: break;
  }
  return {"MS Sans Serif", 11, false, 0};
}

// clang-format off
const MainControlLayout kFrmMainLayout[] = {
  // name       kind         left top  w    h    picture                    text                                          font           auto   stretch center transp hand
  {"Image1",   K::Image,   {  0,   0, 933, 121}, assets::kBanner,           "",                                            F::Window,    false, true,  false, true,  false},
  {"Image2",   K::Image,   {  0, 554, 933,  23}, assets::kFooter,           "",                                            F::Window,    true,  false, false, false, false},
  {"Image3",   K::Image,   {  0, 121, 933, 433}, assets::kClientBackground, "",                                            F::Window,    false, false, false, false, false},
  {"BtnClose", K::MyImage, {903,   0,  30,  30}, assets::kCloseInitial,     "",                                            F::Window,    true,  false, false, false, false},
  {"BtnMini",  K::MyImage, {872,   0,  30,  30}, assets::kMinimiseInitial,  "",                                            F::Window,    true,  false, false, false, false},
  {"Label1",   K::Label,   { 40,  14, 241,  25}, "",                        kMainCaption,                                  F::Title,     false, false, false, true,  false},
  {"Image4",   K::Image,   {  6,   7,  25,  25}, assets::kTitleIcon,        "",                                            F::Window,    true,  false, true,  false, false},
  {"Label2",   K::Label,   {664, 560, 255,  13}, "",                        "Jorvane2016  v1.0  联系：service@jorvane.com", F::Window,    false, false, false, true,  true},
  {"Label3",   K::Label,   {537,  63, 296,  13}, "",                        "贷款期限  5年（含）以内  贷款利率 2.75%",     F::Rate,      false, false, false, true,  false},
  {"Label4",   K::Label,   {649,  95, 232,  13}, "",                        "贷款期限  5年以上   贷款利率 3.25%",          F::Rate,      false, false, false, true,  false},
  {"Label5",   K::Label,   {449,  31, 147,  13}, "",                        "最新公积金贷款利率",                          F::RateBold,  false, false, false, true,  false},
  {"Label6",   K::Label,   {181,  76, 212,  19}, "",                        assets::kProductHost,                          F::Link,      true,  false, false, true,  true},
  {"Label7",   K::Label,   { 72,  79, 115,  15}, "",                        "欢迎访问官网：",                              F::LinkSmall, true,  false, false, true,  true},
  {"Panel1",   K::Panel,   {  4, 125, 921, 425}, "",                        "",                                            F::Window,    false, false, false, false, false},
};
// clang-format on
const int kFrmMainLayoutCount = static_cast<int>(sizeof kFrmMainLayout / sizeof kFrmMainLayout[0]);

}  // namespace jorvane::shell
