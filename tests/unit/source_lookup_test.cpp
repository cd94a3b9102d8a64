/*
 * Checks that a source is looked up by kind and label, that each source's key splits back into a
 * kind and label that find the same source, and that the collectors append only unmuted channels.
 * All three tests share the Inventory fixture, whose six channel lists stand for every source.
 * Kind names match without regard to case but must otherwise be exact. Labels must match exactly.
 * When two channels share a label, the first in list order wins.
 */
#include <gtest/gtest.h>

#include "audio_routing_model/source_lookup.hpp"

namespace {

struct Inventory {
    // madi[0] and madi[2] have equal channel fields and differ only in the last text, so both
    // carry the label "M 1.05 L"; that lets the tests check that the first one wins. madi[1] is
    // muted.
    std::vector<MadiChannel> madi{{1, 5, "L", false, ""}, {2, 12, "", true, "muted one"}, {1, 5, "L", false, "dup"}};
    // Dante, Waves and Milan use the same numbers, so only the kind and the label prefix ("D",
    // "W", "Mi") tell them apart.
    std::vector<DanteChannel> dante{{3, 7, false, ""}};
    std::vector<WavesChannel> waves{{3, 7, false, "w"}};
    std::vector<MilanChannel> milan{{3, 7, true, ""}};
    // aes[1] has an empty suffix, so the tests expect its label to end in a space: "A 1.04 ".
    std::vector<AesChannel> aes{{4, "R", false, ""}, {4, "", false, ""}};
    std::vector<EmbeddedChannel> embedded{{2, 5, 8, false, "", "cams"}};

    std::optional<AudioSource> find(std::string_view kind, std::string_view label) const {
        return resolve_audio_source_by_kind_and_label(kind, label, madi, dante, waves, milan, aes, embedded);
    }
};

TEST(SourceLookup, ByKindAndLabel) {
    const Inventory inv;
    struct Case {
        const char* kind;
        const char* label;
        std::optional<AudioSource> found;
    };
    // The MADI channel number must be written as two digits ("M 1.5 L" fails), while the embedded
    // label is not padded ("E 2.05" fails). The kind is not trimmed ("MADI " fails). A label that
    // belongs to another kind never matches.
    const Case cases[] = {
        {"MADI", "M 1.05 L", inv.madi[0]},  // the first of two equal labels
        {"Madi", "M 1.05 L", inv.madi[0]},    {"madi", "M 1.05 L", inv.madi[0]},
        {"MADI", "M 2.12", inv.madi[1]},  // muted channels take part
        {"MADI", "M 2.12 ", std::nullopt},    {"MADI", "m 1.05 L", std::nullopt},
        {"MADI", "M 1.5 L", std::nullopt},    {"MADI", "M 1.05 l", std::nullopt},
        {"MADI ", "M 1.05 L", std::nullopt},  {"SDI", "M 1.05 L", std::nullopt},
        {"", "M 1.05 L", std::nullopt},       {"Dante", "D 3.07", inv.dante[0]},
        {"dAnTe", "D 3.07", inv.dante[0]},    {"Dante", "W 3.07", std::nullopt},
        {"WAVES", "W 3.07", inv.waves[0]},    {"Milan", "Mi 3.07", inv.milan[0]},
        {"Aes", "A 1.04 R", inv.aes[0]},      {"AES", "A 1.04 ", inv.aes[1]},
        {"AES", "A 1.04", std::nullopt},      {"Embedded", "E 2.5", inv.embedded[0]},
        {"Embedded", "E 2.05", std::nullopt}, {"MADI", "D 3.07", std::nullopt},  // a label of another kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.label);
        EXPECT_EQ(inv.find(c.kind, c.label), c.found);
    }
}

TEST(SourceLookup, KeysRoundTripThroughTheLookUp) {
    const Inventory inv;
    // Sources are gathered in list order, so the indexes are: madi 0–2, dante 3, waves 4, milan 5,
    // aes 6–7, embedded 8. all[7] is therefore aes[1], with its trailing space kept in the key.
    std::vector<AudioSource> all;
    for (const auto& c : inv.madi) all.emplace_back(c);
    for (const auto& c : inv.dante) all.emplace_back(c);
    for (const auto& c : inv.waves) all.emplace_back(c);
    for (const auto& c : inv.milan) all.emplace_back(c);
    for (const auto& c : inv.aes) all.emplace_back(c);
    for (const auto& c : inv.embedded) all.emplace_back(c);

    EXPECT_EQ(source_key(all[0]), "MADI|M 1.05 L");
    EXPECT_EQ(source_key(all[7]), "AES|A 1.04 ");
    EXPECT_EQ(source_key(all[8]), "Embedded|E 2.5");
    // madi[2] resolves to madi[0] because their labels are equal, so only kind and label are
    // compared, not the whole source.
    for (const auto& source : all) {
        SCOPED_TRACE(source_key(source));
        const std::string key = source_key(source);
        const auto parts = split_source_key(key);
        ASSERT_TRUE(parts);
        const auto found = inv.find(parts->first, parts->second);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->label(), source.label());
        EXPECT_EQ(found->kind(), source.kind());
    }
    // A label may itself hold "|": only the first one splits.
    EXPECT_EQ(split_source_key("MADI|M 1.01 a|b"),
              (std::pair<std::string_view, std::string_view>{"MADI", "M 1.01 a|b"}));
    // A key with no "|" gives an empty result.
    EXPECT_FALSE(split_source_key("MADI M 1.01"));
}

TEST(SourceCollectors, AppendUnmutedCopiesInInventoryOrder) {
    const Inventory inv;
    // The collectors append rather than replace: this muted entry that is already present stays at
    // the front.
    std::vector<AudioSource> out{AesChannel{9, "L", true, "already there"}};
    collect_unmuted_madi_sources(out, inv.madi);
    collect_unmuted_dante_sources(out, inv.dante);
    collect_unmuted_waves_sources(out, inv.waves);
    collect_unmuted_milan_sources(out, inv.milan);
    collect_unmuted_aes_sources(out, inv.aes);
    collect_unmuted_embedded_sources(out, inv.embedded);
    // Muted madi[1] and milan[0] are left out. The others keep their list order, with the
    // duplicate madi[2] included.
    EXPECT_EQ(out, (std::vector<AudioSource>{AesChannel{9, "L", true, "already there"}, inv.madi[0], inv.madi[2],
                                             inv.dante[0], inv.waves[0], inv.aes[0], inv.aes[1], inv.embedded[0]}));

    // A list with no unmuted channel, whether all muted or only muted, leaves the output
    // unchanged.
    std::vector<AudioSource> unchanged{inv.dante[0]};
    std::vector<MadiChannel> all_muted{{1, 1, "L", true, ""}, {1, 1, "R", true, ""}};
    collect_unmuted_madi_sources(unchanged, all_muted);
    collect_unmuted_milan_sources(unchanged, inv.milan);
    EXPECT_EQ(unchanged, std::vector<AudioSource>{inv.dante[0]});
}

}  // namespace
