#pragma once
// The two web sites the program points to. Built in by design: the program
// keeps no settings. Change them here and nowhere else.

namespace jorvane::assets {

// The product's web site: home page and version file.
inline constexpr char kProductHost[] = "www.jorvane.com";
inline constexpr char kHomePageAddress[] = "http://www.jorvane.com/";
inline constexpr char kVersionFileAddress[] = "http://www.jorvane.com/inc.txt";

// The maker's web site: interest-rate table and downloads.
inline constexpr char kRateTableAddress[] = "http://www.pellimor.com/LiLv2016.html";
inline constexpr char kDownloadAddress[] = "http://www.pellimor.com";

}  // namespace jorvane::assets
