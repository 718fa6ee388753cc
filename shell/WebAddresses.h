#pragma once
// The two web sites the program points to. Built in by design: the program
// keeps no settings. Change them here and nowhere else.

namespace jorvane::shell {

// The product's web site: home page and version file.
inline constexpr char ProductHost[] = "www.jorvane.com";
inline constexpr char HomePageAddress[] = "http://www.jorvane.com/";
inline constexpr char VersionFileAddress[] = "http://www.jorvane.com/inc.txt";

// The maker's web site: interest-rate table and downloads.
inline constexpr char RateTableAddress[] = "http://www.pellimor.com/LiLv2016.html";
inline constexpr char DownloadAddress[] = "http://www.pellimor.com";

}  // namespace jorvane::shell
