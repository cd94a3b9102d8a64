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
const ImWchar kEmojiRanges[] = {
    0x2190, 0x21FF, 0x2300, 0x23FF, 0x2600, 0x27BF, 0x2B00, 0x2BFF, 0xFFFD, 0xFFFD, 0x1F300, 0x1F6FF, 0x1F900, 0x1F9FF, 0,
};
const ImWchar kIconRanges[] = {0xE000, 0xF8FF, 0x10FFFD, 0x10FFFD, 0};

ImFont* add_face(ImGuiIO& io, resources::Bytes text_face, float size) {
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    ImFont* font = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(text_face.data()),
                                                  static_cast<int>(text_face.size()), size, &cfg, kTextRanges);
    ImFontConfig merge;
    merge.FontDataOwnedByAtlas = false;
    merge.MergeMode = true;
    auto emoji = resources::font_symbola();
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(emoji.data()), static_cast<int>(emoji.size()), size,
                                   &merge, kEmojiRanges);
    // "material-icons": the last fallback of every face.
    auto icons = resources::font_material_icons();
    ImFontConfig icon_cfg = merge;
    ImStrncpy(icon_cfg.Name, "material-icons", IM_ARRAYSIZE(icon_cfg.Name));
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(icons.data()), static_cast<int>(icons.size()), size,
                                   &icon_cfg, kIconRanges);
    return font;
}

}  // namespace

FontSet install_fonts(ImGuiIO& io) {
    io.Fonts->Clear();
    FontSet set;
    set.regular = add_face(io, resources::font_sans(), kBodySize);
    set.mono = add_face(io, resources::font_mono(), kMonoSize);
    set.bold = add_face(io, resources::font_sans_bold(), kBodySize);
    set.italic = add_face(io, resources::font_sans_italic(), kBodySize);
    set.heading = add_face(io, resources::font_sans(), kHeadingSize);
    set.small = add_face(io, resources::font_sans(), kSmallSize);
    io.FontDefault = set.regular;
    io.Fonts->Build();
    g_fonts = set;
    return set;
}

const FontSet& fonts() { return g_fonts; }

}  // namespace platform
