/*
 * Checks the status bar, its colours and clicks, timed notifications, the central panel's bounds
 * and the Routing Check Results window. Items come from the driver's record of the last frame,
 * sorted left to right by items_in; separators are not items, so separators_in_status_bar finds
 * them by scanning the bar's draw list for one-pixel rectangles. The display is 1600 by 900 except
 * in the narrow-window test, which sets 1400 by 700. Status colours are read from the "color" line
 * an item logs.
 */
#include "app/version.hpp"
#include "icon/icon.hpp"
#include "imgui_internal.h"
#include "shell_fixture.hpp"

using app::KorvoTumletApp;
using edit::Icon;
using edit::icon_text;

namespace {

// Icon strings built once and joined to the label text the bar shows.
const std::string kCheck = icon_text(Icon::CheckCircle);
const std::string kWarn = icon_text(Icon::Warning);
const std::string kInfo = icon_text(Icon::Info);
const std::string kVersionLabel = std::string("Korvo | Tumlet v") + app::kProgramVersion;

}  // namespace

// Each case starts fresh, applies its setup, draws two frames and compares the labels left to
// right; the last item must end within 20 pixels of the right edge at 1600.
TEST_F(ShellTest, StatusBarReadsLeftToRightForEachState) {
    struct Case {
        const char* name;
        std::function<void(KorvoTumletApp&, const std::filesystem::path&)> setup;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"fresh start",
         [](KorvoTumletApp&, const std::filesystem::path&) {},
         {kVersionLabel, "Configuration: New Configuration", "Author: (not set)", "New file",
          kCheck + " No Routing Issues!", kCheck + "Saved"}},
        {"named, with author, file, notification, issues and unsaved changes",
         [](KorvoTumletApp& app, const std::filesystem::path& docs) {
             // These edits bring every optional part of the bar into view: name, author,
             // notification, file, routing issues and unsaved changes.
             app.doc().config.name = "Show";
             app.doc().config.author = "Ann";
             app.current_file = docs / "show.tmlc";
             app.notify("Hello");
             // A channel with no audio assignment makes the routing indicator report issues.
             app.doc().sdi_channels.push_back(SdiChannel::create(1, 1));
             app.mark_changed();
         },
         {kVersionLabel, "Configuration: Show", "Author: Ann", kInfo + " Hello", "File: show.tmlc",
          kWarn + " Routing Issues", kWarn + " Unsaved changes"}},
        {"empty name",
         [](KorvoTumletApp& app, const std::filesystem::path&) { app.doc().config.name.clear(); },
         {kVersionLabel, "No configuration loaded", "Author: (not set)", "New file", kCheck + " No Routing Issues!",
          kCheck + "Saved"}},
        {"file name that is not UTF-8",
         [](KorvoTumletApp& app, const std::filesystem::path& docs) { app.current_file = docs / "a\xff.tmlc"; },
         {kVersionLabel, "Configuration: New Configuration", "Author: (not set)", "File: a\xEF\xBF\xBD.tmlc",
          kCheck + " No Routing Issues!", kCheck + "Saved"}},
        {"file path without a last component",
         [](KorvoTumletApp& app, const std::filesystem::path& docs) { app.current_file = docs / ".."; },
         {kVersionLabel, "Configuration: New Configuration", "Author: (not set)", kCheck + " No Routing Issues!",
          kCheck + "Saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.setup(*app, docs());
        ui->frames(2);
        EXPECT_EQ(labels_in("##status_bar"), c.labels);
        const auto items = items_in("##status_bar");
        ASSERT_FALSE(items.empty());
        EXPECT_NEAR(items.back().rect.Max.x, 1600.0f, 20.0f) << "the saved state sits at the right edge";
    }
}

namespace {

// The left edges of the vertical separator lines the status bar drew in the last frame:
// one-pixel-wide filled rectangles in the separator colour.
std::vector<float> separators_in_status_bar() {
    // Quads are found by scanning for four consecutive vertices in the separator colour that form
    // a rectangle one pixel wide.
    std::vector<float> out;
    ImGuiWindow* bar = ImGui::FindWindowByName("##status_bar");
    // With no bar window there is nothing to scan, and the result is empty.
    if (!bar) return out;
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Separator);
    const ImVector<ImDrawVert>& v = bar->DrawList->VtxBuffer;
    for (int i = 0; i + 3 < v.Size; ++i) {
        // Vertex 1 is one pixel right of vertex 0 on the same row, vertex 2 lies under vertex 1
        // and vertex 3 under vertex 0 on the row of vertex 2; for example x values 300, 301, 301,
        // 300 record 300.
        const bool quad = v[i].col == colour && v[i + 1].col == colour && v[i + 2].col == colour &&
                          v[i + 3].col == colour && v[i + 1].pos.x - v[i].pos.x == 1.0f &&
                          v[i + 1].pos.y == v[i].pos.y && v[i + 2].pos.x == v[i + 1].pos.x &&
                          v[i + 3].pos.x == v[i].pos.x && v[i + 3].pos.y == v[i + 2].pos.y;
        if (!quad) continue;
        out.push_back(v[i].pos.x);
        // A matched quad's remaining three vertices are skipped so they cannot start another
        // match.
        i += 3;
    }
    return out;
}

}  // namespace

// The bar as the user reads it, separators ("|") included.
TEST_F(ShellTest, StatusBarSeparatorsStandBetweenItsItems) {
    // Items and separators are merged by x: "New file" follows the author with no separator before
    // it, while a notification has one on its left.
    struct Case {
        const char* name;
        std::function<void(KorvoTumletApp&, const std::filesystem::path&)> setup;
        std::vector<std::string> reading;
    };
    const std::string version = kVersionLabel, config = "Configuration: New Configuration",
                      author = "Author: (not set)", routing = kCheck + " No Routing Issues!", saved = kCheck + "Saved";
    const std::vector<Case> cases = {
        {"new file",
         [](KorvoTumletApp&, const std::filesystem::path&) {},
         {version, "|", config, "|", author, "New file", "|", routing, "|", saved}},
        {"notification",
         [](KorvoTumletApp& app, const std::filesystem::path&) { app.notify("Hello"); },
         {version, "|", config, "|", author, "|", kInfo + " Hello", "New file", "|", routing, "|", saved}},
        {"file path without a last component",
         [](KorvoTumletApp& app, const std::filesystem::path& docs) { app.current_file = docs / ".."; },
         {version, "|", config, "|", author, "|", routing, "|", saved}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.setup(*app, docs());
        ui->frames(2);
        std::vector<std::pair<float, std::string>> row;
        for (const auto& item : items_in("##status_bar")) row.emplace_back(item.rect.Min.x, item.label);
        for (float x : separators_in_status_bar()) row.emplace_back(x, "|");
        // A stable sort keeps an item ahead of a separator at the same x, since items are added to
        // the row first.
        std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> reading;
        for (const auto& [x, text] : row) reading.push_back(text);
        EXPECT_EQ(reading, c.reading);
    }
}

// The notification colour is the same in both themes, while the saved and routing colours depend
// on the theme and on whether there are changes or issues.
TEST_F(ShellTest, StatusBarColoursFollowTheVisuals) {
    struct Case {
        ThemeMode theme;
        bool unsaved, issues;
        std::string notification, saved, routing;
    };
    const std::vector<Case> cases = {
        {ThemeMode::Dark, false, false, "3498DB", "50C878", "50C878"},
        {ThemeMode::Dark, true, true, "3498DB", "FFAA00", "B48C00"},
        {ThemeMode::Light, false, false, "3498DB", "007800", "007800"},
        {ThemeMode::Light, true, true, "3498DB", "B45A00", "A07800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.theme == ThemeMode::Dark ? "dark" : "light") << c.unsaved);
        start();
        app->theme_mode = c.theme;
        // The theme is set and applied directly, not through the menu.
        app->apply_theme(ui->context());
        app->notify("note");
        if (c.issues) app->doc().sdi_channels.push_back(SdiChannel::create(1, 1));
        if (c.unsaved) app->mark_changed();
        ++app->document_revision;
        ui->frames(2);
        // The notification is checked in every case because it is posted in every case.
        EXPECT_EQ(colour_of("##status_bar", kInfo + " note"), c.notification);
        EXPECT_EQ(colour_of("##status_bar", c.unsaved ? kWarn + " Unsaved changes" : kCheck + "Saved"), c.saved);
        EXPECT_EQ(colour_of("##status_bar", c.issues ? kWarn + " Routing Issues" : kCheck + " No Routing Issues!"),
                  c.routing);
    }
}

// The author label opens Edit Author with the current author, empty here; the issues indicator
// opens the results with the check's lines.
TEST_F(ShellTest, StatusBarAuthorOpensEditAuthorAndIndicatorOpensTheResults) {
    start();
    ui->click("##status_bar", "Author: (not set)");
    EXPECT_TRUE(app->session().edit_author.open);
    EXPECT_EQ(app->session().edit_author.text, "");

    app->doc().sdi_channels.push_back(SdiChannel::create(3, 1));
    app->mark_changed();
    ui->frames(2);
    ui->click("##status_bar", kWarn + " Routing Issues");
    EXPECT_TRUE(app->routing_results.open);
    EXPECT_EQ(app->routing_results.issues, std::vector<std::string>{"📡 SDI 3 CH1 (CH1) has no audio assignment"});
}

TEST_F(ShellTest, IndicatorFollowsEditsMarkedInTheSameFrame) {
    start();
    ui->set_draw([&](platform::FrameContext& f) {
        // An edit made while the frame draws (as the editor does) shows in the same frame.
        if (app->doc().sdi_channels.empty() && ImGui::GetFrameCount() > 5) {
            app->doc().sdi_channels.push_back(SdiChannel::create(1, 1));
            app->mark_changed();
        }
        app->draw_frame(f);
    });
    // Six frames take the frame count past 5, so the edit lands in the last of them and the
    // indicator must already show it.
    ui->frames(6);
    EXPECT_NE(ui->find("##status_bar", kWarn + " Routing Issues"), nullptr);
}

TEST_F(ShellTest, NotificationIsShownUntilItsDeadlineAndGoneAfter) {
    start();
    // With no timed state the app asks for no wake-up time.
    EXPECT_FALSE(ui->wake_at()) << "nothing timed: the loop may wait for input alone";
    app->notify("first");
    ui->clock.advance(std::chrono::seconds(5));
    app->notify("second");
    // The second notice replaces the first, and its deadline is the clock at that moment plus 8
    // seconds.
    const auto deadline = *app->notification.deadline;
    EXPECT_EQ(deadline, ui->clock.mono + std::chrono::seconds(8));
    // A tiny frame time keeps the toolkit's time nearly still; the deadline is checked against the
    // driver's clock, set by hand below.
    ui->frame(0.0001f);
    EXPECT_EQ(ui->find("##status_bar", kInfo + " first"), nullptr);
    EXPECT_NE(ui->find("##status_bar", kInfo + " second"), nullptr);
    // The loop is asked to draw again just past the deadline, whatever the input does.
    EXPECT_EQ(ui->wake_at(), deadline + std::chrono::milliseconds(1));

    // Exactly at the deadline the notice stays; one millisecond later it is gone.
    ui->clock.mono = deadline;
    ui->frame(0.0001f);
    EXPECT_NE(ui->find("##status_bar", kInfo + " second"), nullptr) << "still shown at the deadline";
    ui->clock.mono = deadline + std::chrono::milliseconds(1);
    ui->frame(0.0001f);
    EXPECT_EQ(ui->find("##status_bar", kInfo + " second"), nullptr);
    // Expiry clears both the text and the deadline, so no more wake-ups are asked for.
    EXPECT_FALSE(app->notification.text);
    EXPECT_FALSE(app->notification.deadline);
    EXPECT_FALSE(ui->wake_at());
    // With the notice gone the labels shift back: the author is third and "New file" fourth.
    EXPECT_EQ(labels_in("##status_bar")[2], "Author: (not set)");
    EXPECT_EQ(labels_in("##status_bar")[3], "New file");
}

TEST_F(ShellTest, CentralRegionEndsAboveTheStatusBar) {
    start();
    // Checked on the first frame after start and again on the next, so the layout holds from one
    // frame to the next.
    for (int frame = 0; frame < 2; ++frame) {
        ImGuiWindow* central = ImGui::FindWindowByName("##central_panel");
        ImGuiWindow* status = ImGui::FindWindowByName("##status_bar");
        ImGuiWindow* menu = ImGui::FindWindowByName("##MainMenuBar");
        ASSERT_TRUE(central && status && menu);
        // The central panel starts at the menu bar's bottom and ends at the status bar's top, and
        // the status bar ends at the display's bottom at 900.
        EXPECT_FLOAT_EQ(central->Pos.y, menu->Pos.y + menu->Size.y);
        EXPECT_FLOAT_EQ(central->Pos.y + central->Size.y, status->Pos.y);
        EXPECT_FLOAT_EQ(status->Pos.y + status->Size.y, 900.0f);
        ui->frame();
    }
}

TEST_F(ShellTest, RoutingResultsWindowShowsTheStoredLinesUntilRefreshed) {
    start();
    app->doc().sources.dante_channels.push_back(DanteChannel{2, 3, false, {}});
    app->mark_changed();
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_R);
    ui->frames(2);
    // One unassigned channel gives this one line, shown in the window after the check.
    const std::string line = "🔍 Dante D 2.03 (Dante 2.03) is available but unassigned";
    EXPECT_NE(ui->find("Routing Check Results", line), nullptr);
    EXPECT_EQ(colour_of("Routing Check Results", kWarn + " Routing Issues:"), "FFFF00");
    EXPECT_EQ(ui->find("Routing Check Results", kCheck + " No Routing Issues!"), nullptr);

    // Removing the channel updates the status bar at once, but the window keeps the lines of the
    // last check.
    app->doc().sources.dante_channels.clear();
    app->mark_changed();
    ui->frames(2);
    EXPECT_NE(ui->find("Routing Check Results", line), nullptr) << "the last explicit check is shown";
    EXPECT_NE(ui->find("##status_bar", kCheck + " No Routing Issues!"), nullptr);

    // Refresh reruns the check, which empties the list and shows the no-issues text and line.
    ui->click("Routing Check Results", "Refresh Check");
    ui->frames(2);
    EXPECT_TRUE(app->routing_results.issues.empty());
    EXPECT_EQ(colour_of("Routing Check Results", kCheck + " No Routing Issues!"), "50C878");
    EXPECT_NE(ui->find("Routing Check Results",
                       "All available audio sources (MADI, Dante, Waves, Milan, AES, Embedded) are validly assigned."),
              nullptr);

    // The no-issues colour follows the theme without another check.
    app->theme_mode = ThemeMode::Light;
    app->apply_theme(ui->context());
    ui->frame();
    EXPECT_EQ(colour_of("Routing Check Results", kCheck + " No Routing Issues!"), "007800");

    // Close clears the open flag, and the window is not shown in the next frame.
    ui->click("Routing Check Results", "Close");
    ui->frame();
    EXPECT_FALSE(app->routing_results.open);
    EXPECT_FALSE(ui->window_shown("Routing Check Results"));
}

// At the window's smallest width a long name and a notification give way to the right-hand
// group: it stands whole at the right edge, the name is shortened first, and what still does
// not fit is clipped short of the group.
TEST_F(ShellTest, StatusBarRightHandGroupStaysAtTheRightEdgeOfANarrowWindow) {
    const std::string name64 = "Stadium Opening Ceremony Rehearsal - Audio Embedding Plan Rev 14";
    std::string name140;
    while (name140.size() < 140) name140 += "Stadium Opening Ceremony Rehearsal ";
    name140.resize(140);
    const std::string failure = "Failed to save configuration: Operation not permitted (os error 1)";
    struct Case {
        std::string name, notification;
    };
    const Case cases[] = {{name64, failure}, {name140, ""}, {name140, failure}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        start();
        // The narrow display is set after start(), so the frames below lay the bar out at 1400
        // pixels.
        ui->context()->IO.DisplaySize = ImVec2(1400, 700);
        app->doc().config.name = c.name;
        app->doc().config.author = "Ann";
        app->current_file = docs() / "copy two.tmlc";
        app->doc().sdi_channels.push_back(SdiChannel::create(1, 1));
        if (!c.notification.empty()) app->notify(c.notification);
        app->mark_changed();
        ui->frames(2);

        const auto items = items_in("##status_bar");
        std::vector<std::string> labels;
        for (const auto& item : items) labels.push_back(item.label);
        // Six labels without a notification and seven with one; none is dropped for lack of room.
        ASSERT_EQ(labels.size(), c.notification.empty() ? 6u : 7u);
        EXPECT_EQ(labels[0], kVersionLabel);
        EXPECT_EQ(labels[1].rfind("Configuration: Stadium", 0), 0u) << labels[1];
        // The escape is three bytes in UTF-8, so the last three bytes are compared to see the
        // shortened name's end.
        EXPECT_EQ(labels[1].substr(labels[1].size() - 3), "\u2026") << "the name is shortened: " << labels[1];
        EXPECT_EQ(labels[2], "Author: Ann");
        if (!c.notification.empty()) EXPECT_EQ(labels[3], kInfo + " " + failure);
        // The last three items form the right-hand group of file, routing and saved state.
        const auto group = items.end() - 3;
        EXPECT_EQ(group[0].label, "File: copy two.tmlc");
        EXPECT_EQ(group[1].label, kWarn + " Routing Issues");
        EXPECT_EQ(group[2].label, kWarn + " Unsaved changes");

        // Each group item lies inside the window and inside its own clip rectangle, so it is drawn
        // whole.
        for (auto it = group; it != items.end(); ++it) {
            SCOPED_TRACE(it->label);
            EXPECT_GE(it->rect.Min.x, 0.0f);
            EXPECT_LE(it->rect.Max.x, 1400.0f) << "inside the window";
            EXPECT_TRUE(it->clip.Contains(it->rect)) << "drawn whole";
        }
        EXPECT_NEAR(group[2].rect.Max.x, 1400.0f, 20.0f) << "the saved state sits at the right edge";
        for (auto it = items.begin(); it != group; ++it) {
            SCOPED_TRACE(it->label);
            // An item's visible end is the nearer of its own right edge and its clip's right edge;
            // it must stop before the group begins.
            const float visible_end = ImMin(it->rect.Max.x, it->clip.Max.x);
            EXPECT_LT(visible_end, group[0].rect.Min.x) << "drawn under the group";
        }
        const auto& configuration = items[1];
        // The configuration label is shortened until it fits its clip, instead of being cut off by
        // it.
        EXPECT_TRUE(configuration.clip.Contains(configuration.rect)) << "shortened to fit, not clipped";
    }
}

namespace {

// The list area of the Routing Check Results window.
ImGuiWindow* routing_issues_area() {
    // A child window's name starts with its parent's name and a slash, so a prefix match finds the
    // list area; the first match is returned, or null.
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (std::string_view(w->Name).rfind("Routing Check Results/##routing_issues", 0) == 0) return w;
    return nullptr;
}

}  // namespace

TEST_F(ShellTest, RoutingResultsWindowOpensAtTheSizeOfWhatItHolds) {
    struct Case {
        int lines;
        bool reopened;  // opened before with a short list, then closed
    };
    // Three lines fit without scrolling; two hundred do not; reopening checks that an earlier
    // short list does not fix the size.
    const Case cases[] = {{3, false}, {200, false}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lines << (c.reopened ? " lines, reopened" : " lines"));
        start();
        const auto add_unassigned = [&](int count) {
            for (int i = 0; i < count; ++i)
                app->doc().sources.dante_channels.push_back(DanteChannel{
                    // Channels run 64 to a group: i = 0 gives 1.01, i = 63 gives 1.64 and i = 64
                    // gives 2.01, so every channel is distinct.
                    static_cast<std::uint32_t>(1 + i / 64), static_cast<std::uint32_t>(1 + i % 64), false, {}});
            app->mark_changed();
        };
        if (c.reopened) {
            add_unassigned(2);
            ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_R);
            // The frames let the short list's window open and settle before it is closed.
            ui->frames(4);
            ui->click("Routing Check Results", "Close");
            ui->frames(2);
            ASSERT_FALSE(ui->window_shown("Routing Check Results"));
            // Only the new channels are counted; the earlier two would add issue lines.
            app->doc().sources.dante_channels.clear();
        }
        add_unassigned(c.lines);
        ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_R);
        ASSERT_EQ(app->routing_results.issues.size(), static_cast<size_t>(c.lines));
        int shown = 0;
        for (int frame = 0; frame < 5; ++frame) {
            ui->frame();
            ImGuiWindow* window = ImGui::FindWindowByName("Routing Check Results");
            // Frames where the window is not yet active or is hidden do not count as shown.
            if (!window || !window->Active || window->Hidden) continue;
            ++shown;
            SCOPED_TRACE(frame);
            // The window is 600 pixels wide, and both buttons lie inside it.
            EXPECT_FLOAT_EQ(window->Size.x, 600.0f);
            for (const char* button : {"Close", "Refresh Check"}) {
                const auto* item = ui->find("Routing Check Results", button);
                ASSERT_NE(item, nullptr) << button;
                EXPECT_TRUE(window->Rect().Contains(item->rect)) << button << " is below the window's edge";
            }
            ImGuiWindow* area = routing_issues_area();
            ASSERT_NE(area, nullptr);
            // Content height is each line's height with spacing, minus the spacing after the last:
            // the area is that high for 3 lines and stops at 300 for 200 lines.
            const float content = c.lines * ImGui::GetTextLineHeightWithSpacing() - ImGui::GetStyle().ItemSpacing.y;
            EXPECT_FLOAT_EQ(area->Size.y, std::min(content, 300.0f));
            // Only the 200-line case overflows the 300-pixel area, so only it can scroll.
            EXPECT_EQ(area->ScrollMax.y > 0.0f, c.lines == 200) << "scrolls only when longer than the area";
        }
        // At least four of five frames must show the window, so it may be hidden only on its first
        // frame.
        EXPECT_GE(shown, 4) << "the window was not shown from its second frame on";
    }
}
