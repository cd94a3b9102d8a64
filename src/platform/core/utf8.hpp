#pragma once
#include <cstddef>
#include <cstdint>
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

// Writes the UTF-8 form of a code point (1 to 4 bytes) at `out`; returns the end.
inline char* encode_utf8(std::uint32_t cp, char* out) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// A path as it is shown to the user and written into messages.
inline std::string display_path(const std::filesystem::path& p) { return lossy_utf8(p.native()); }

}  // namespace platform
