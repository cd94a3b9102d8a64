#include "platform/gui/fonts.hpp"

#include "imgui.h"
#include "imgui_internal.h"
#include "platform/gui/resources.hpp"

namespace platform {
namespace {

FontSet g_fonts;

// Text faces leave out the Private Use Area, so DejaVu's own PUA glyphs never shadow
// an icon.
const ImWchar kTextRanges[] = {
    0x0020, 0x00FF,  // Latin-1
    0x0100, 0x024F,  // Latin Extended-A/B
    0x0370, 0x03FF,  // Greek
    0x0400, 0x04FF,  // Cyrillic
    0x2000, 0x206F,  // punctuation
    0x20A0, 0x20CF,  // currency
    0x2100, 0x214F,  // letterlike
    0x2190, 0x21FF,  // arrows
    0x2200, 0x22FF,  // maths
    0x2500, 0x25FF,  // box drawing, shapes
    0x2600, 0x27BF,  // symbols, dingbats
    0xFFFD, 0xFFFD,  // replacement character
    0,
};
// The two families (regular and monospace) carry the whole emoji and icon ranges as
// fallbacks for any text; the other faces only the symbols our own texts put in them,
// which keeps the atlas small and quick to build.
const ImWchar kEmojiRanges[] = {
    0x2190, 0x21FF, 0x2300, 0x23FF, 0x2600, 0x27BF, 0x2B00, 0x2BFF, 0xFFFD, 0xFFFD, 0x1F300, 0x1F5FF, 0,
};
const ImWchar kIconRanges[] = {0xE000, 0xF8FF, 0x10FFFD, 0x10FFFD, 0};
const ImWchar kEmojiUsed[] = {
    0x23ED,  0x23ED,  0x25B6,  0x25B6,  0x25C0,  0x25C0,  0x2600,  0x2600,  0x26A0,  0x26A0,  0x2705,  0x2705,
    0x2713,  0x2713,  0x274C,  0x274C,  0x1F319, 0x1F319, 0x1F4A1, 0x1F4A1, 0x1F4CB, 0x1F4CB, 0x1F4DC, 0x1F4DC,
    0x1F4E1, 0x1F4E1, 0x1F504, 0x1F504, 0x1F507, 0x1F507, 0x1F50D, 0x1F50D, 0x1F512, 0x1F512, 0,
};
const ImWchar kIconsUsed[] = {
    0xE002, 0xE002, 0xE04B, 0xE04B, 0xE050, 0xE050, 0xE0BC, 0xE0BC, 0xE145, 0xE145, 0xE14B, 0xE14B,
    0xE164, 0xE164, 0xE3C9, 0xE3C9, 0xE40A, 0xE40A, 0xE5C8, 0xE5CA, 0xE5CE, 0xE5CF, 0xE5D5, 0xE5D5,
    0xE5D8, 0xE5D8, 0xE5DB, 0xE5DB, 0xE85D, 0xE85D, 0xE86C, 0xE86C, 0xE872, 0xE872, 0xE879, 0xE879,
    0xE88E, 0xE88E, 0xE8F4, 0xE8F4, 0xE9EF, 0xE9EF, 0xEACD, 0xEACD, 0xF01F, 0xF01F, 0,
};

ImFont* add_face(ImGuiIO& io, resources::Bytes text_face, float size, bool family) {
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    ImFont* font = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(text_face.data()),
                                                  static_cast<int>(text_face.size()), size, &cfg, kTextRanges);
    ImFontConfig merge;
    merge.FontDataOwnedByAtlas = false;
    merge.MergeMode = true;
    auto emoji = resources::font_symbola();
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(emoji.data()), static_cast<int>(emoji.size()), size,
                                   &merge, family ? kEmojiRanges : kEmojiUsed);
    // "material-icons": the last fallback of every face.
    auto icons = resources::font_material_icons();
    ImFontConfig icon_cfg = merge;
    ImStrncpy(icon_cfg.Name, "material-icons", IM_ARRAYSIZE(icon_cfg.Name));
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(icons.data()), static_cast<int>(icons.size()), size,
                                   &icon_cfg, family ? kIconRanges : kIconsUsed);
    return font;
}

}  // namespace

FontSet install_fonts(ImGuiIO& io) {
    io.Fonts->Clear();
    FontSet set;
    set.regular = add_face(io, resources::font_sans(), kBodySize, true);
    set.mono = add_face(io, resources::font_mono(), kMonoSize, true);
    set.bold = add_face(io, resources::font_sans_bold(), kBodySize, false);
    set.italic = add_face(io, resources::font_sans_italic(), kBodySize, false);
    set.heading = add_face(io, resources::font_sans(), kHeadingSize, false);
    set.small = add_face(io, resources::font_sans(), kSmallSize, false);
    io.FontDefault = set.regular;
    io.Fonts->Build();
    g_fonts = set;
    return set;
}

const FontSet& fonts() { return g_fonts; }

}  // namespace platform
