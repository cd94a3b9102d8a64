#pragma once

// The maker's web site, without a path; report footers and the About window add theirs.
inline constexpr const char* kMakerSite = "https://korvo.example";
