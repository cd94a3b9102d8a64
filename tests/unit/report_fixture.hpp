#pragma once
#include <optional>

#include "models/document.hpp"

namespace report_fixture {

inline platform::Uuid id(const char* text) { return *platform::Uuid::parse(text); }

inline SdiAssignment slot(const char* name, std::optional<AudioSource> source = std::nullopt, bool muted = false) {
    SdiAssignment s;
    s.name = name;
    s.assigned = std::move(source);
    s.muted = muted;
    return s;
}

inline SdiChannel video(VideoSourceType type, const char* name, const char* location,
                        std::optional<platform::Uuid> group, std::vector<SdiAssignment> slots) {
    SdiChannel c;
    c.id = platform::Uuid::new_v4();
    c.name = name;
    c.source_type = type;
    c.location = location;
    c.group_id = group;
    c.embedded_audio_count = slots.size();
    c.assignments = std::move(slots);
    return c;
}

// A small show with every kind of source and video channel, groups with and without colour and
// one that no channel names, a muted MADI channel, a channel carried twice by one video channel,
// a slot whose source is in no list, an embedded source of another group size, a channel in a
// group that does not exist, and one without slots.
inline Document small_show() {
    const platform::Uuid cameras = id("0a1b2c3d-0000-4000-8000-000000000001");
    const platform::Uuid replay = id("0a1b2c3d-0000-4000-8000-000000000002");
    const platform::Uuid spare = id("0a1b2c3d-0000-4000-8000-000000000003");
    const platform::Uuid gone = id("0a1b2c3d-0000-4000-8000-0000000000ff");

    Document d;
    d.config.name = "Small Show";
    d.config.author = "Kim";
    d.video_groups = {
        {cameras, "Cameras", "Main cameras", RgbColor{33, 150, 243}},
        {replay, "Replay", "", std::nullopt},
        {spare, "Spare", "Not used yet", RgbColor{0, 0, 0}},
    };
    // Out of report order on purpose; the sorted copies go into the CSV only.
    d.sources.madi_channels = {
        {2, 5, "", false, ""},
        {1, 10, "L", false, ""},
        {1, 1, "L", true, "Lead vocal"},
        {1, 2, "R", false, "Keys right"},
    };
    d.sources.dante_channels = {{1, 2, false, ""}, {1, 1, false, "Desk"}};
    d.sources.waves_channels = {{1, 2, false, "Reverb"}};
    d.sources.milan_channels = {{2, 1, true, ""}};
    d.sources.aes_channels = {{1, "R", false, "CD right"}, {1, "L", false, ""}};
    d.sources.embedded_channels = {{3, 2, 8, false, "Cam mic", "Cams"}, {3, 1, 8, false, "", "Cams"}};

    // The slots hold their own copies: descriptions may differ from the lists'.
    d.sdi_channels = {
        video(VideoSourceType::SDI, "SDI 1", "Truck A", cameras,
              {slot("CH1", DanteChannel{1, 1, false, "Desk"}), slot("CH2"),
               slot("CH3", MadiChannel{1, 1, "L", false, "Vocal (old)"}),
               slot("Spare mic", MadiChannel{1, 1, "L", false, ""}, true)}),
        video(VideoSourceType::NDI, "NDI Feed", "", replay,
              {slot("CH1", WavesChannel{1, 2, false, "Reverb"}), slot("CH2", MilanChannel{2, 1, true, ""}, true)}),
        video(VideoSourceType::ST2110, "2110 Main", "Core", gone,
              {slot("CH1", AesChannel{1, "R", false, "CD right"}), slot("CH2", EmbeddedChannel{3, 2, 8, false, "", ""}),
               slot("CH3", EmbeddedChannel{3, 2, 4, false, "", ""})}),
        video(VideoSourceType::ST2022, "2022 Backup", "Rack 4", std::nullopt, {}),
        video(VideoSourceType::SDI, "SDI 2", "", std::nullopt,
              {slot("CH1", MadiChannel{2, 5, "", false, ""}), slot("CH2", DanteChannel{9, 9, false, "Gone"})}),
    };
    d.sdi_channels[1].enabled = false;
    d.sdi_channels[3].embedded_audio_count = 2;
    d.sdi_channels[0].assignments[0].confirmed = true;
    d.sdi_channels[0].assignments[0].notes = "checked \"twice\"";
    return d;
}

}  // namespace report_fixture
