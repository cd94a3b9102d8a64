#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/white_space.hpp"

TEST(WhiteSpace, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"   ", ""},
        {" a b ", "a b"},
        {"\t\n\v\f\r x \r\n", "x"},
        {"\u00A0x\u00A0", "x"},                     // no-break space, 2 bytes
        {"\u3000\u2003x\u205F\u2028", "x"},         // 3-byte spaces
        {"\u200Bx\u200B", "\u200Bx\u200B"},         // zero-width space is not white space
        {"\u00E9 ", "\u00E9"},                      // a 2-byte letter before a blank stays
        {"\xC2 x", "\xC2 x"},                       // a broken sequence is not white space
        {"x \xA0", "x \xA0"},                       // a lone continuation byte
        {"\xF0\x9F\x8E\xA4 ", "\xF0\x9F\x8E\xA4"},  // 4-byte character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(platform::trim_white_space(c.in), c.out);
    }
}
