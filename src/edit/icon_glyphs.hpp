#pragma once
#include <cstdint>
#include <string>

namespace edit {

// Named glyphs of the embedded icon font (Material Icons, Regular). The values are the
// font's published code points.
enum class Icon : std::uint32_t {
    Warning = 0xE002,
    Videocam = 0xE04B,
    VolumeUp = 0xE050,
    GridView = 0xE0BC,
    Add = 0xE145,
    Block = 0xE14B,
    Sort = 0xE164,
    Edit = 0xE3C9,
    Palette = 0xE40A,
    ArrowForward = 0xE5C8,
    Cancel = 0xE5C9,
    Check = 0xE5CA,
    ExpandLess = 0xE5CE,
    ExpandMore = 0xE5CF,
    Refresh = 0xE5D5,
    ArrowUpward = 0xE5D8,
    ArrowDownward = 0xE5DB,
    Assignment = 0xE85D,
    CheckCircle = 0xE86C,
    Delete = 0xE872,
    ExitToApp = 0xE879,
    Info = 0xE88E,
    Visibility = 0xE8F4,
    Tag = 0xE9EF,
    ViewList = 0xEACD,
    Speaker = 0xF01F,
    LastCodePoint = 0x10FFFD,  // the table's one entry above U+FFFF
};

// One-character UTF-8 text of the icon's code point.
std::string icon_text(Icon icon);

// UTF-8 of any code point (1 to 4 bytes).
std::string utf8_of(std::uint32_t code_point);

}  // namespace edit
