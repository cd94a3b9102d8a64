/*
 * Checks the font setup and the application icon. Both text families must end with the icon font
 * as their last merged source, every face must carry the named icons, icon values must convert to
 * the UTF-8 text of their code points, and icon loading must take the first picture that decodes
 * or fall back to generated pixels. Font tests construct a UiDriver before reading
 * platform::fonts().
 */
#include <gtest/gtest.h>

#include "icon/icon.hpp"
#include "platform/core/image.hpp"
#include "platform/gui/fonts.hpp"
#include "platform/gui/resources.hpp"
#include "support/ui_driver.hpp"

using edit::Icon;
using edit::icon_text;
using edit::utf8_of;

namespace {

// Index of the merged source the glyph came from, found by comparing against each
// source's font configuration.
std::string source_of(ImFont* font, ImWchar c) {
    // FindGlyphNoFallback returns null instead of the font's fallback glyph when c is missing, so
    // a missing glyph gives an empty string.
    const ImFontGlyph* g = font->FindGlyphNoFallback(c);
    if (!g) return "";
    // The glyph's source is not recorded per glyph; compare its advance against a
    // font built from each source alone instead. Here it is enough to check by the
    // config that owns the range.
    for (int i = 0; i < font->ConfigDataCount; ++i) {
        const ImFontConfig& cfg = font->ConfigData[i];
        // GlyphRanges is a zero-terminated list of inclusive first/last pairs, hence the step of 2
        // and the stop at r[0] == 0. A config with null ranges is skipped.
        for (const ImWchar* r = cfg.GlyphRanges; r && r[0]; r += 2) {
            if (c >= r[0] && c <= r[1]) {
                // The first config whose range covers c decides. The icon font is recognised by
                // its name, and the text faces by sharing font data with the first source of the
                // regular or mono family. Anything else counts as emoji, and a glyph that no range
                // covers gives "?".
                if (cfg.Name[0] && std::string(cfg.Name).find("material-icons") != std::string::npos)
                    return "material-icons";
                if (cfg.FontData == platform::fonts().regular->ConfigData[0].FontData ||
                    cfg.FontData == platform::fonts().mono->ConfigData[0].FontData)
                    return "text";
                return "emoji";
            }
        }
    }
    return "?";
}

}  // namespace

TEST(Fonts, IconFontIsTheLastFallbackOfBothFamilies) {
    testing_support::UiDriver ui;
    const auto& f = platform::fonts();
    for (ImFont* family : {f.regular, f.mono}) {
        ASSERT_NE(family, nullptr);
        // The last merged source of the family.
        const ImFontConfig& last = family->ConfigData[family->ConfigDataCount - 1];
        EXPECT_STREQ(last.Name, "material-icons");
        EXPECT_EQ(source_of(family, 0xE86C), "material-icons");
        EXPECT_EQ(source_of(family, 'A'), "text");
        EXPECT_NE(family->FindGlyphNoFallback(0x1F319), nullptr) << "crescent moon";
        EXPECT_NE(family->FindGlyphNoFallback(0x2705), nullptr) << "check mark button";
        EXPECT_NE(family->FindGlyphNoFallback(0x10FFFD), nullptr);
    }
    // Text faces hold PUA glyphs of their own; they must not shadow the icons.
    EXPECT_EQ(source_of(f.regular, 0xF000), "material-icons");
}

TEST(IconText, Utf8OfTheCodePoint) {
    struct Case {
        Icon icon;
        const char* utf8;
    } cases[] = {
        {Icon::CheckCircle, "\xEE\xA1\xAC"},
        {Icon::VolumeUp, "\xEE\x81\x90"},
        {Icon::LastCodePoint, "\xF4\x8F\xBF\xBD"},
    };
    // utf8_of encodes one code point: 'A' takes one byte, while 0xE9, above the ASCII range, takes
    // two.
    for (const auto& c : cases) EXPECT_EQ(icon_text(c.icon), c.utf8);
    EXPECT_EQ(utf8_of('A'), "A");
    EXPECT_EQ(utf8_of(0xE9), "\xC3\xA9");
}

// load_icon yields a 256-pixel square RGBA picture. load_icon_from tries its inputs in order, so
// the broken input is skipped and the 64-pixel picture wins over the 128-pixel one.
TEST(LoadIcon, FirstPictureThatDecodes) {
    const icon::IconImage img = icon::load_icon();
    EXPECT_EQ(img.width, 256u);
    EXPECT_EQ(img.height, 256u);
    EXPECT_EQ(img.rgba.size(), 256u * 256u * 4u);

    auto bytes = [](resources::Bytes b) { return std::vector<unsigned char>(b.begin(), b.end()); };
    // Starts like a PNG signature but is cut short, so decoding must fail.
    const std::vector<unsigned char> broken = {0x89, 'P', 'N', 'G', 0, 1, 2};
    const icon::IconImage second =
        icon::load_icon_from({broken, bytes(resources::icon_64()), bytes(resources::icon_128())});
    EXPECT_EQ(second.width, 64u);
}

// Neither an empty nor a three-byte input decodes, so a generated 32x32 picture comes back. The
// samples pin a frame two pixels wide on every edge, then a field, then a centre square covering
// rows and columns 8 through 23.
TEST(LoadIcon, FallbackPixelsWhenNothingDecodes) {
    const icon::IconImage img = icon::load_icon_from({{}, {1, 2, 3}});
    ASSERT_EQ(img.width, 32u);
    ASSERT_EQ(img.height, 32u);
    ASSERT_EQ(img.rgba.size(), 32u * 32u * 4u);
    auto px = [&](int row, int col) {
        // Row-major RGBA: pixel (row, col) starts at (row*32+col)*4, so (1,15) starts at 188.
        const unsigned char* p = &img.rgba[(row * 32 + col) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const std::array<int, 4> frame{60, 80, 120, 255}, field{70, 110, 160, 255}, centre{80, 150, 200, 255};
    EXPECT_EQ(px(0, 0), frame);
    EXPECT_EQ(px(1, 15), frame);
    EXPECT_EQ(px(31, 31), frame);
    EXPECT_EQ(px(15, 30), frame);
    EXPECT_EQ(px(2, 2), field);
    EXPECT_EQ(px(7, 8), field);
    EXPECT_EQ(px(8, 8), centre);
    EXPECT_EQ(px(23, 23), centre);
    EXPECT_EQ(px(24, 23), field);
}

// The other faces hold only the icons our texts use: every named icon must be among them.
TEST(Fonts, EveryNamedIconIsInEveryFace) {
    testing_support::UiDriver ui;
    const auto& f = platform::fonts();
    const Icon named[] = {
        Icon::Warning,     Icon::Videocam,   Icon::VolumeUp,  Icon::GridView,     Icon::Add,           Icon::Block,
        Icon::Sort,        Icon::Edit,       Icon::Palette,   Icon::ArrowForward, Icon::Cancel,        Icon::Check,
        Icon::ExpandLess,  Icon::ExpandMore, Icon::Refresh,   Icon::ArrowUpward,  Icon::ArrowDownward, Icon::Assignment,
        Icon::CheckCircle, Icon::Delete,     Icon::ExitToApp, Icon::Info,         Icon::Visibility,    Icon::Tag,
        Icon::ViewList,    Icon::Speaker};
    // The hex code point and the face name in the failure message identify which icon is missing
    // from which face.
    for (ImFont* face : {f.regular, f.mono, f.bold, f.italic, f.heading, f.small})
        for (Icon icon : named)
            EXPECT_NE(face->FindGlyphNoFallback(static_cast<ImWchar>(icon)), nullptr)
                << std::hex << static_cast<unsigned>(icon) << " in " << face->GetDebugName();
}
