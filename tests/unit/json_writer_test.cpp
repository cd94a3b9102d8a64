/*
 * Tests that PrettyWriter checks every string and key it writes for valid UTF-8. It keeps only the
 * first failure, with the byte in hex, its index within that text, and the key it was written
 * under. Valid input gives pretty JSON with two-space indentation.
 */
#include <gtest/gtest.h>

#include "platform/core/json_writer.hpp"

namespace {

namespace jw = platform::json_writer;

TEST(PrettyWriter, ATextThatIsNotUtf8IsRefusedWithItsMemberAndPosition) {
    struct Case {
        const char* key;
        std::string value;
        const char* reason;
    };
    // Position is the index of the first byte that cannot start or continue a valid sequence: "ok
    // \xFF" fails at 3. Encoded surrogates such as 0xED 0xA0 0x80 and overlong forms such as 0xC0
    // 0xAF are refused at their lead byte.
    const Case cases[] = {
        {"name", "ok \xFF", "invalid UTF-8 byte 0xFF at position 3 of a \"name\" text"},
        {"notes", "\xC3\x28", "invalid UTF-8 byte 0xC3 at position 0 of a \"notes\" text"},
        // A lone surrogate and an overlong form are as bad as a stray byte.
        {"slot", "CH\xED\xA0\x80", "invalid UTF-8 byte 0xED at position 2 of a \"slot\" text"},
        {"label", "\xC0\xAF", "invalid UTF-8 byte 0xC0 at position 0 of a \"label\" text"},
    };
    for (const Case& c : cases) {
        jw::PrettyWriter w;
        w.begin_object();
        w.key("fine");
        w.string("caf\xC3\xA9");
        w.key(c.key);
        w.string(c.value);
        w.key("later");
        // This later bad text must not replace the first error message.
        w.string("\xFE");  // only the first failure is reported
        w.end_object();
        EXPECT_FALSE(w.ok()) << c.reason;
        EXPECT_EQ(w.error(), c.reason);
    }
}

TEST(PrettyWriter, KeysAndTheRootAreCheckedToo) {
    jw::PrettyWriter root;
    // A string written at the root has no key, so the message says only "a text".
    root.string("\x80");
    EXPECT_EQ(root.error(), "invalid UTF-8 byte 0x80 at position 0 of a text");

    jw::PrettyWriter key;
    key.begin_object();
    // Keys are checked like values and are named "a key" in the message.
    key.key("k\xFF");
    key.null();
    key.end_object();
    EXPECT_EQ(key.error(), "invalid UTF-8 byte 0xFF at position 1 of a key");

    jw::PrettyWriter good;
    good.begin_array();
    good.string("\xF0\x9F\x8E\xA4");
    good.end_array();
    EXPECT_TRUE(good.ok());
    // A writer without a failure reports an empty error string.
    EXPECT_EQ(good.error(), "");
    EXPECT_EQ(good.take(), "[\n  \"\xF0\x9F\x8E\xA4\"\n]");
}

}  // namespace
