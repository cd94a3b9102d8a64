/*
 * Builds configurations whose contents follow only from a ReferenceShape. Source channels are made
 * kind by kind: MADI, Dante, Waves, Milan, AES, then embedded. One running counter n decides each
 * channel's mute and description. The same order gathers them into one list, which is dealt to the
 * video slots. Groups are made before video channels so each channel can take its group's
 * identifier.
 */
#include "support/reference_documents.hpp"

#include <fmt/format.h>

#include <array>

namespace {

// Version-4 shaped identifiers from a counter, so the document is the same every time.
platform::Uuid counted_uuid(std::uint32_t salt, std::uint32_t n) {
    // The salt goes into the first eight bytes and n into the low four of the last eight. A video
    // channel (salt 1) and a group (salt 2) with the same n therefore still differ. Bytes 6 and 8
    // then take the UUID version nibble and variant bits, and keep their other bits.
    platform::Uuid id;
    const std::uint64_t a = 0x7b3e91c4d2a85f10ull ^ (static_cast<std::uint64_t>(salt) << 32);
    const std::uint64_t b = 0x5a17c0de00000000ull | n;
    for (int i = 0; i < 8; ++i) id.bytes[i] = static_cast<std::uint8_t>(a >> (56 - 8 * i));
    for (int i = 0; i < 8; ++i) id.bytes[8 + i] = static_cast<std::uint8_t>(b >> (56 - 8 * i));
    id.bytes[6] = static_cast<std::uint8_t>(0x40 | (id.bytes[6] & 0x0F));
    id.bytes[8] = static_cast<std::uint8_t>(0x80 | (id.bytes[8] & 0x3F));
    return id;
}

// Two channels in three carry a description of their own; the rest show the generated one.
std::string description_for(std::size_t n, std::string_view what, std::uint32_t major, std::uint32_t index) {
    // n is the running source number, so sources 2, 5, 8 and so on get an empty description.
    if (n % 3 == 2) return {};
    return fmt::format("{} {} input {}", what, major, index);
}

// Sources 49, 99, 149 and so on are muted.
bool muted_source(std::size_t n) { return n % 50 == 49; }

}  // namespace

ReferenceShape stadium_shape() {
    ReferenceShape s;
    s.madi_streams = 16;
    s.dante_streams = 4;
    s.waves_streams = 2;
    s.milan_streams = 2;
    s.aes_pairs = 32;
    s.embedded_groups = 50;
    s.video_channels = 480;
    s.slots_per_channel = 16;
    s.video_groups = 12;
    return s;
}

ReferenceShape small_shape() {
    ReferenceShape s;
    s.madi_streams = 1;
    s.video_channels = 16;
    s.slots_per_channel = 16;
    return s;
}

NewAudioConfiguration make_reference_configuration(const ReferenceShape& shape, const std::string& name) {
    NewAudioConfiguration doc;
    doc.name = name;
    doc.version = kConfigurationFormatVersion;
    doc.author = "Reference";
    doc.created_at = "2026-03-14T09:26:00+00:00";
    doc.modified_at = "2026-03-14T09:26:00+00:00";

    std::size_t n = 0;  // running number of a source over all kinds, in gathering order
    for (std::uint32_t major = 1; major <= shape.madi_streams; ++major) {
        for (std::uint32_t minor = 1; minor <= 32; ++minor) {
            for (const char* side : {"L", "R"}) {
                MadiChannel c{major, minor, side, muted_source(n), {}};
                // Each MADI stream has 32 minor numbers with an L and an R side, 64 channels in
                // all. The index counts them from 1 to 64: minor 3 gives 5 on L and 6 on R.
                c.description = description_for(n++, "Stagebox", major, 2 * minor - (side[0] == 'L'));
                doc.madi_channels.push_back(std::move(c));
            }
        }
    }
    auto streams = [&](auto& list, std::uint32_t count, std::uint32_t width, std::string_view what) {
        for (std::uint32_t major = 1; major <= count; ++major) {
            for (std::uint32_t index = 1; index <= width; ++index) {
                // The element type is taken from the list. That lets one lambda fill the Dante,
                // Waves and Milan lists, whose channels all take stream, index, muted and
                // description.
                typename std::decay_t<decltype(list)>::value_type c{major, index, muted_source(n), {}};
                c.description = description_for(n++, what, major, index);
                list.push_back(std::move(c));
            }
        }
    };
    streams(doc.dante_channels, shape.dante_streams, 64, "Dante");
    streams(doc.waves_channels, shape.waves_streams, 128, "Waves rack");
    streams(doc.milan_channels, shape.milan_streams, 128, "Milan");
    for (std::uint32_t pair = 1; pair <= shape.aes_pairs; ++pair) {
        for (const char* side : {"L", "R"}) {
            AesChannel c{pair, side, muted_source(n), {}};
            c.description = description_for(n++, "AES", pair, side[0] == 'L' ? 1 : 2);
            doc.aes_channels.push_back(std::move(c));
        }
    }
    for (std::uint32_t group = 1; group <= shape.embedded_groups; ++group) {
        for (std::uint32_t index = 1; index <= 8; ++index) {
            EmbeddedChannel c{group, index, 8, muted_source(n), {}, {}};
            c.description = description_for(n++, "Feed", group, index);
            // Only odd-numbered groups get a group name; the even ones keep it empty.
            if (group % 2 == 1) c.group_name = fmt::format("Camera feed {}", group);
            doc.embedded_channels.push_back(std::move(c));
        }
    }

    // Every source in gathering order, to be dealt to the slots.
    std::vector<AudioSource> sources;
    // n now equals the number of sources made, so the list is reserved once.
    sources.reserve(n);
    for (const auto& c : doc.madi_channels) sources.emplace_back(c);
    for (const auto& c : doc.dante_channels) sources.emplace_back(c);
    for (const auto& c : doc.waves_channels) sources.emplace_back(c);
    for (const auto& c : doc.milan_channels) sources.emplace_back(c);
    for (const auto& c : doc.aes_channels) sources.emplace_back(c);
    for (const auto& c : doc.embedded_channels) sources.emplace_back(c);

    static constexpr std::array<RgbColor, 6> kColours{RgbColor{33, 150, 243}, RgbColor{76, 175, 80},
                                                      RgbColor{255, 152, 0},  RgbColor{156, 39, 176},
                                                      RgbColor{244, 67, 54},  RgbColor{0, 150, 136}};
    for (std::uint32_t g = 0; g < shape.video_groups; ++g) {
        VideoSourceGroup group;
        group.id = counted_uuid(2, g);
        group.name = fmt::format("Truck {}", g + 1);
        group.description = fmt::format("Outside broadcast truck {}", g + 1);
        // Groups g = 3, 7, 11 keep the default colour. The others cycle through the six colours.
        if (g % 4 != 3) group.color = kColours[g % kColours.size()];
        doc.video_groups.push_back(std::move(group));
    }

    static constexpr std::array<VideoSourceType, 4> kTypes{VideoSourceType::SDI, VideoSourceType::NDI,
                                                           VideoSourceType::ST2110, VideoSourceType::ST2022};
    // Rounds up so that every channel fits. 480 channels over 12 groups gives 40 per group; 10
    // over 4 gives 3, which leaves 1 channel for the last group. With no groups per_group is 0,
    // and the channels keep their default group and type.
    const std::uint32_t per_group =
        shape.video_groups ? (shape.video_channels + shape.video_groups - 1) / shape.video_groups : 0;
    std::size_t slot_count = 0, dealt = 0, empty = 0;
    doc.sdi_channels.reserve(shape.video_channels);
    for (std::uint32_t v = 0; v < shape.video_channels; ++v) {
        SdiChannel channel;
        channel.id = counted_uuid(1, v);
        channel.channel_number = v + 1;
        channel.resize_embedded_channels(shape.slots_per_channel);
        if (per_group) {
            const std::uint32_t g = v / per_group;
            channel.group_id = doc.video_groups[g].id;
            channel.source_type = kTypes[g % kTypes.size()];
        }
        channel.name = fmt::format("{} {}", display_name(channel.source_type), v + 1);
        channel.location = fmt::format("Rack {}", v / 20 + 1);
        // Every fortieth channel (v = 39, 79) is disabled. The rack number goes up every 20
        // channels.
        channel.enabled = v % 40 != 39;
        for (auto& slot : channel.assignments) {
            // slot_count runs over the whole document, so every tenth slot stays empty whichever
            // channel it is in. Every fourth of those empty slots is muted.
            if (slot_count++ % 10 == 9) {
                slot.muted = empty++ % 4 == 3;
            } else if (!sources.empty()) {
                // dealt wraps around the source list, and every seventh source dealt is marked
                // confirmed. With no sources at all, every slot stays empty.
                slot.assigned = sources[dealt++ % sources.size()];
                slot.confirmed = dealt % 7 == 0;
            }
        }
        doc.sdi_channels.push_back(std::move(channel));
    }
    return doc;
}
