/*
 * Tests three small export helpers. escape_html replaces five characters once each and keeps every
 * other byte, invalid UTF-8 included. base64_encode is checked against the RFC 4648 vectors and
 * for line breaks. read_picture_in looks for assets/<name> in each given folder in order and
 * returns the first readable file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "exports/base64.hpp"
#include "exports/escape_html.hpp"
#include "exports/status_pictures.hpp"

namespace {

// "&amp;" becomes "&amp;amp;": escaping is not idempotent, so text must be escaped exactly once.
// 0xFF and the multi-byte characters pass through unchanged.
TEST(EscapeHtml, FiveCharactersOnceEachOthersKept) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"&", "&amp;"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"\"", "&quot;"},
        {"'", "&#39;"},
        {"&amp;", "&amp;amp;"},
        {"a<b>&\"c\"'d'", "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;"},
        {"Caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x94\x87 \xFF", "Caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x94\x87 \xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(exports::escape_html(c.in), c.out);
    }
    std::string out = "x";
    // The string_view has explicit length 3, so the NUL byte is kept; output is appended after the
    // existing "x" rather than replacing it.
    exports::append_escaped_html(out, std::string_view("<\0>", 3));
    EXPECT_EQ(out, std::string("x&lt;\0&gt;", 10));
}

TEST(Base64, Rfc4648TestVectorsAndEveryByte) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(exports::base64_encode(c.in), c.out) << c.in;
    // These four bytes produce both '+' and '/', the alphabet's two last characters, and one
    // leftover byte gives "==" padding.
    EXPECT_EQ(exports::base64_encode(std::string("\xFB\xFF\xBF\x00", 4)), "+/+/AA==");
    // Long input: no line breaks.
    const std::string long_input(300, '\xAA');
    const std::string encoded = exports::base64_encode(long_input);
    // 300 bytes make 100 three-byte groups of four characters each: 400 characters on one line.
    EXPECT_EQ(encoded.size(), 400u);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

// Each folder is tried in the order given, as folder/assets/<picture name>.
TEST(StatusPictures, FirstReadableFolderWins) {
    const auto root = std::filesystem::path(testing::TempDir()) / "status_pictures";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "cwd");
    std::filesystem::create_directories(root / "program" / "assets");
    std::filesystem::create_directories(root / "both" / "assets");
    // The NUL byte in this file must survive the read, so the expected string carries its length
    // 5.
    std::ofstream(root / "program" / "assets" / "tumlet-happy.png", std::ios::binary) << std::string("PNG\0x", 5);
    std::ofstream(root / "both" / "assets" / "tumlet-happy.png", std::ios::binary) << "first";

    EXPECT_EQ(exports::read_picture_in(exports::kPictureHappy, {root / "cwd", root / "program"}),
              std::string("PNG\0x", 5));
    // Both folders hold the happy picture, and the first one listed wins.
    EXPECT_EQ(exports::read_picture_in(exports::kPictureHappy, {root / "both", root / "program"}), "first");
    // If no folder has the file, the result is nullopt.
    EXPECT_EQ(exports::read_picture_in(exports::kPictureWorry, {root / "both", root / "program"}), std::nullopt);
    // A folder where the file should be is not a picture.
    std::filesystem::create_directories(root / "cwd" / "assets" / "tumlet-normal.png");
    EXPECT_EQ(exports::read_picture_in(exports::kPictureNormal, {root / "cwd"}), std::nullopt);
    std::filesystem::remove_all(root);
}

}  // namespace
