#pragma once
#include <string>

// The maker's web site, without a path; report footers and the About window add theirs.
inline constexpr const char* kMakerSite = "https://korvo.example";

// The program's download page, which every report's footer links to.
inline std::string download_page_address() { return std::string(kMakerSite) + "/tumlet"; }
