/*
 * Checks platform::Uuid text parsing, printing, random generation and hashing through its public
 * calls. Every accepted spelling must print back as one lowercase hyphenated form, every near miss
 * must give an empty optional, and generated ids must survive a trip through that text.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/core/uuid.hpp"

namespace {

using platform::Uuid;

TEST(UuidParse, AcceptsTheStandardTextForms) {
    const char* canonical = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    // Case may be mixed. Besides the hyphenated form, the 32 bare digits, braces around the
    // hyphenated form and the lowercase urn:uuid: prefix are accepted.
    const char* accepted[] = {
        "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
        "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D",
        "0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d",
        "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}",
        "urn:uuid:0A1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        const auto id = Uuid::parse(text);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(id->to_string(), canonical);
    }
    EXPECT_EQ(Uuid::parse("00000000-0000-0000-0000-000000000000")->to_string(), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidParse, RefusesEverythingElse) {
    // Braces and the urn prefix take only the hyphenated digits, and the prefix is taken only in
    // lowercase.
    const char* refused[] = {
        "",
        "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4",    // one digit short
        "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4dd",  // one digit long
        "0a1b2c3d4-e5f-4a6b-8c7d-9e0f1a2b3c4d",   // hyphen misplaced
        "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4g",   // not hex
        " 0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",  // white space
        "{0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d}",     // braces around the bare digits
        "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",  // unclosed brace
        "URN:UUID:0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
        "urn:uuid:0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d",
        "0a1b2c3d-4e5f-4a6b-8c7d+9e0f1a2b3c4d",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Uuid::parse(text).has_value());
    }
}

TEST(UuidNewV4, RandomVersion4WithTheRfcVariantAndHashable) {
    std::unordered_set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Uuid id = Uuid::new_v4();
        const std::string text = id.to_string();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 is the first digit of the third group, which holds the version. Index 19 starts
        // the fourth group, whose top two bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Uuid::parse(text), id);
        seen.insert(id);
    }
    // A thousand distinct set entries also exercises std::hash and equality for Uuid.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(Uuid::new_v4().is_nil());
    EXPECT_TRUE(Uuid{}.is_nil());
}

}  // namespace
