#pragma once
#include <string_view>

struct ImFont;

namespace sorlet::about_page {

// Text in the link colour with the pointing hand over it; true on the frame it is clicked.
// The identifier comes from the pushed id stack, never from the text.
bool hyperlink(std::string_view id, std::string_view text, ImFont* font);

}  // namespace sorlet::about_page
