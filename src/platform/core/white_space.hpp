#pragma once
#include <string_view>

namespace platform {

// Whether the code point is Unicode white space (the White_Space property).
bool is_unicode_white_space(char32_t c);

// The text without leading and trailing Unicode white space (UTF-8). Invalid bytes are
// not white space and stay.
std::string_view trim_white_space(std::string_view text);

}  // namespace platform
