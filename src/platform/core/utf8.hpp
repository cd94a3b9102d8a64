#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// How many leading bytes form valid UTF-8: the position of the first bad byte, or the size.
std::size_t valid_utf8_prefix(std::string_view bytes);

// The bytes with every invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// A path as it is shown to the user and written into messages.
inline std::string display_path(const std::filesystem::path& p) { return lossy_utf8(p.native()); }

}  // namespace platform
