#pragma once
#include <array>

namespace platform {

// Bytes that stand for themselves inside a JSON string: not '"', not '\', not a control
// character. Bytes from 0x80 on are parts of whole characters in text checked to be UTF-8.
inline constexpr std::array<bool, 256> kJsonPlainBytes = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 256; ++c) t[c] = c != '"' && c != '\\';
    return t;
}();

}  // namespace platform
