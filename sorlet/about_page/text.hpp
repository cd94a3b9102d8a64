#pragma once
#include <string_view>

struct ImFont;

namespace sorlet::about_page {

// Text drawn as it is (never a format or a label), in the face when one is given, wrapped at
// the window's edge when asked, and reported to the test engine as an item of its own.
void text(std::string_view s, ImFont* font = nullptr, bool wrap = false);

}  // namespace sorlet::about_page
