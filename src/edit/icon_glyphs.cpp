/*
 * Turns icon code points into UTF-8 text for drawing glyphs.
 */
#include "edit/icon_glyphs.hpp"

#include "platform/core/utf8.hpp"

namespace edit {

std::string utf8_of(std::uint32_t cp) {
    char bytes[4];
    // Only the byte count that encode_utf8 returns is copied.
    return std::string(bytes, platform::encode_utf8(cp, bytes));
}

std::string icon_text(Icon icon) { return utf8_of(static_cast<std::uint32_t>(icon)); }

}  // namespace edit
