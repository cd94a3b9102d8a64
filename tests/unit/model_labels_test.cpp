/*
 * Checks, case by case, the short label, long description and kind name that AudioSource gives for
 * each channel variant, including the case where a channel's own description text overrides the
 * generated one. It also checks MadiChannel::effective_description directly, and checks that
 * kind() and equality follow the variant alternative and every field.
 */
#include <gtest/gtest.h>

#include "audio_routing_model/audio_source.hpp"

namespace {

// One expected triple of texts for one source.
struct LabelCase {
    AudioSource source;
    const char* label;
    const char* description;
    const char* kind;
};

TEST(AudioSourceTexts, LabelDescriptionAndKindOfEveryKind) {
    // The worked cases pin the formats. MADI pads the channel to two digits, so 5 becomes "05"
    // while 123 stays "123". AES always prints "1." before the padded channel and keeps a trailing
    // space when the side is empty. Embedded leaves the label's second number unpadded ("2.5") but
    // pads it in the description ("2.05").
    const LabelCase cases[] = {
        {MadiChannel{1, 5, "L", false, ""}, "M 1.05 L", "MADI 1.05 L", "MADI"},
        {MadiChannel{2, 12, "", false, ""}, "M 2.12", "MADI 2.12", "MADI"},
        {MadiChannel{1, 123, "L", false, ""}, "M 1.123 L", "MADI 1.123 L", "MADI"},
        {MadiChannel{10, 0, "R", false, ""}, "M 10.00 R", "MADI 10.00 R", "MADI"},
        {MadiChannel{1, 7, "X y", false, ""}, "M 1.07 X y", "MADI 1.07 X y", "MADI"},
        {DanteChannel{3, 7, false, ""}, "D 3.07", "Dante 3.07", "Dante"},
        {WavesChannel{3, 7, false, ""}, "W 3.07", "Waves 3.07", "Waves"},
        {MilanChannel{3, 7, false, ""}, "Mi 3.07", "Milan 3.07", "Milan"},
        {MilanChannel{12, 100, false, ""}, "Mi 12.100", "Milan 12.100", "Milan"},
        {AesChannel{4, "R", false, ""}, "A 1.04 R", "AES 1.04 R", "AES"},
        {AesChannel{4, "", false, ""}, "A 1.04 ", "AES 1.04 ", "AES"},
        {AesChannel{17, "L", false, ""}, "A 1.17 L", "AES 1.17 L", "AES"},
        {EmbeddedChannel{2, 5, 8, false, "", ""}, "E 2.5", "Embedded 2.05", "Embedded"},
        {EmbeddedChannel{10, 12, 16, false, "", "Cam"}, "E 10.12", "Embedded 10.12", "Embedded"},
        {MadiChannel{4294967295u, 4294967295u, "R", true, ""}, "M 4294967295.4294967295 R",
         "MADI 4294967295.4294967295 R", "MADI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.source.label(), c.label);
        EXPECT_EQ(c.source.description(), c.description);
        EXPECT_EQ(c.source.kind_name(), c.kind);
    }
}

TEST(AudioSourceTexts, OwnDescriptionReplacesTheGeneratedOneButNeverTheLabel) {
    const AudioSource cases[] = {
        MadiChannel{2, 12, "", false, "Stage box A"}, DanteChannel{3, 7, false, "Stage box A"},
        WavesChannel{3, 7, false, "Stage box A"},     MilanChannel{3, 7, false, "Stage box A"},
        AesChannel{4, "R", false, "Stage box A"},     EmbeddedChannel{2, 5, 8, false, "Stage box A", "grp"},
    };
    for (const auto& with_text : cases) {
        // Copies the source and clears whichever alternative's description, so that the generated
        // text shows.
        AudioSource without = with_text;
        std::visit([](auto& c) { c.description.clear(); }, without.value);
        SCOPED_TRACE(without.label());
        EXPECT_EQ(with_text.description(), "Stage box A");
        // The own text never reaches the label.
        EXPECT_EQ(with_text.label(), without.label());
        EXPECT_NE(without.description(), "Stage box A");
    }
}

TEST(AudioSourceTexts, MadiEffectiveDescription) {
    EXPECT_EQ((MadiChannel{1, 5, "L", false, ""}.effective_description()), "MADI 1.05 L");
    EXPECT_EQ((MadiChannel{1, 5, "", false, ""}.effective_description()), "MADI 1.05");
    EXPECT_EQ((MadiChannel{1, 5, "L", false, "Kick"}.effective_description()), "Kick");
}

TEST(AudioSourceTexts, KindFollowsVariantOrder) {
    EXPECT_EQ(AudioSource(MadiChannel{}).kind(), AudioSource::Kind::Madi);
    EXPECT_EQ(AudioSource(EmbeddedChannel{}).kind(), AudioSource::Kind::Embedded);
    // Equal numbers in different alternatives still compare unequal.
    EXPECT_NE(AudioSource(DanteChannel{1, 1, false, ""}), AudioSource(WavesChannel{1, 1, false, ""}));
    EXPECT_EQ(AudioSource(AesChannel{1, "L", true, "x"}), AudioSource(AesChannel{1, "L", true, "x"}));
    // The bool field takes part in equality.
    EXPECT_NE(AudioSource(AesChannel{1, "L", true, "x"}), AudioSource(AesChannel{1, "L", false, "x"}));
}

}  // namespace
