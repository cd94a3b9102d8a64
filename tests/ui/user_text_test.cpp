#include <algorithm>
#include <string>

#include "icon/icon.hpp"
#include "shell_fixture.hpp"

using edit::Icon;
using edit::icon_text;

namespace {

// What the toolkit would show of a label or title: up to the first "##".
std::string displayed(const std::string& text) { return text.substr(0, text.find("##")); }

std::size_t hashes(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '#')); }

}  // namespace

// A user's text is drawn as it is wherever it is shown: never cut at "##" or "###", never
// joined to a "###" by a trailing "#", never read as a format.
TEST_F(ShellTest, UserTextIsShownWhole) {
    const std::string names[] = {"Cam##1", "A###B", "Trail#", "%s%n%d"};
    for (const std::string& name : names) {
        start();
        Document& doc = app->doc();
        doc.config.name = name;
        doc.config.author = name;
        MadiChannel madi;
        madi.major = 1;
        madi.minor = 1;
        madi.side = name;  // the side text comes from the file as it is
        doc.sources.madi_channels.push_back(madi);
        VideoSourceGroup group;
        group.id = platform::Uuid::new_v4();
        group.name = name;
        doc.video_groups.push_back(group);
        SdiChannel video = SdiChannel::create(1, 2);
        video.group_id = group.id;
        doc.sdi_channels.push_back(video);
        app->mark_changed();
        app->session().reorder = {true, group.id};
        ui->frames(3);

        // The source's drag handle.
        const auto& items = ui->items();
        const std::string handle = "M 1.01 " + name;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.label == handle; }))
            << "drag handle of " << name;

        // The video channel's group drop-down shows the group's name as its preview.
        const auto combo =
            std::find_if(items.begin(), items.end(), [](const auto& i) { return i.label == "##video_group"; });
        ASSERT_NE(combo, items.end()) << name;
        EXPECT_NE(std::find(combo->log.begin(), combo->log.end(), "preview " + name), combo->log.end())
            << "group preview of " << name;

        // The Reorder dialog's title keeps every character of the name.
        const auto reorder = std::find_if(items.begin(), items.end(), [](const auto& i) {
            return i.window.find("###reorder_group_channels") != std::string::npos;
        });
        ASSERT_NE(reorder, items.end()) << name;
        const std::string title = displayed(reorder->window);
        const std::string prefix = icon_text(Icon::Sort) + " Reorder Channels: ";
        ASSERT_EQ(title.rfind(prefix, 0), 0u) << title;
        std::string shown = title.substr(prefix.size());
        EXPECT_EQ(hashes(shown), hashes(name)) << "reorder title of " << name << ": " << shown;
        std::erase_if(shown, [](char c) { return c == '#' || c == ' '; });
        std::string plain = name;
        std::erase_if(plain, [](char c) { return c == '#' || c == ' '; });
        EXPECT_EQ(shown, plain) << "reorder title of " << name;

        // The status bar's configuration and author.
        const auto bar = labels_in("##status_bar");
        EXPECT_NE(std::find(bar.begin(), bar.end(), "Configuration: " + name), bar.end()) << name;
        EXPECT_NE(std::find(bar.begin(), bar.end(), "Author: " + name), bar.end()) << name;
    }
}

namespace {

// Whether the last frame drew a vertex of exactly this colour inside the rectangle.
bool drawn_in(const ImRect& rect, ImU32 colour) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; data && n < data->CmdListsCount; ++n)
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer)
            if (v.col == colour && rect.Contains(v.pos)) return true;
    return false;
}

}  // namespace

// The handle's fill is its cue (red: ignored); the pointer over it and a press keep it.
TEST_F(ShellTest, DragHandleKeepsItsFillHoveredAndPressed) {
    start(R"({"recent_files": [], "last_opened_file": null, "theme_mode": "Dark"})");
    MadiChannel madi;
    madi.major = madi.minor = 1;
    madi.side = "L";
    madi.muted = true;
    app->doc().sources.madi_channels.push_back(madi);
    app->mark_changed();
    ui->frames(3);
    const ImU32 ignored = IM_COL32(160, 40, 40, 255);
    const testing_support::RecordedItem handle = ui->get("", "M 1.01 L");
    ASSERT_TRUE(drawn_in(handle.rect, ignored)) << "idle";
    ui->move_to(handle.rect.GetCenter());
    ui->frames(2);
    EXPECT_TRUE(drawn_in(handle.rect, ignored)) << "hovered";
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ui->frames(2);
    EXPECT_TRUE(drawn_in(handle.rect, ignored)) << "pressed";
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ui->frame();
}
