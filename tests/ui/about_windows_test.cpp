/*
 * Checks the About and third-party licence windows in two ways. One is through the full
 * application shell, by menu, shortcut and Escape. The other is a fixture that renders only the
 * two dialogs from a config each test edits. The fixture's draw closure reads its state, config
 * and images by reference every frame, so a test changes a flag or a config field, runs frames,
 * and then inspects the recorded items by window title and label. Item order is checked through
 * recorded rectangles, and the scroll layout through ImGui's internal window data.
 */
#include <algorithm>

#include "app/about/about_config.hpp"
#include "app/version.hpp"
#include "platform/gui/resources.hpp"
#include "shell_fixture.hpp"
#include "sorlet/about_page/about_page.hpp"
#include "sorlet/about_page/licenses_list.hpp"

using namespace sorlet::about_page;

namespace {

// Window titles as the shell shows them; the isolated tests look up the About window by the
// config's title instead.
constexpr const char* kAbout = "About Korvo | Tumlet";
constexpr const char* kLicenses = "Third-Party Software Licenses";

// The windows alone, drawn from a config the test shapes.
class AboutPageTest : public ::testing::Test {
protected:
    testing_support::UiDriver ui;
    AboutPageState state;
    // Starts from the application's own config, so each test alters one field against the real
    // texts.
    AboutPageConfig config = app::about::about_config();
    AboutImages images;

    // The icon and logo sizes are set once here. Because the closure captures this, later edits to
    // state, config or images show up in the next frame without setting the draw function again.
    void SetUp() override {
        images.icon_bytes = resources::tumlet_happy();
        images.logo_bytes = resources::about_logo();
        images.icon_size[0] = images.icon_size[1] = 64;
        images.logo_size[0] = images.logo_size[1] = 200;
        ui.set_draw([this](platform::FrameContext& frame) {
            // Only the opener and texture services are supplied; the remaining three are null for
            // these dialogs.
            const AboutServices services{&ui.opener, &ui.textures, nullptr, nullptr, nullptr};
            render_about_dialog(frame.gui, state, config, images, services);
            render_licenses_dialog(frame.gui, state, config, nullptr);
        });
    }
    // Looks up under config.title, so a lookup follows the config the test has shaped.
    bool shown(std::string_view label) const { return ui.find(config.title, label) != nullptr; }
};

}  // namespace

TEST_F(ShellTest, HelpAboutAndItsShortcutOpenTheWindowWithTheTextsInOrder) {
    // The window is opened once by the menu, then closed through its state and reopened by the
    // Ctrl+Shift+A chord. This proves the shortcut works on its own.
    start();
    menu({"Help", "About"});
    EXPECT_TRUE(app->about_state.open);
    app->about_state.open = false;
    ui->frames(2);
    EXPECT_FALSE(ui->window_shown(kAbout));
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_A);
    ui->frames(3);
    ASSERT_TRUE(ui->window_shown(kAbout));

    const std::string version = std::string("Version ") + app::kProgramVersion;
    const char* in_order[] = {"Korvo | Tumlet",
                              version.c_str(),
                              "Audio Sources to Video Embedding Designer",
                              "Key Features:",
                              "• Drag & drop audio channel assignment",
                              "• Comprehensive routing verification",
                              "Why Tumlet?",
                              "##about_logo",
                              "Artwork by the Korvo | Tumlet team",
                              "📋 Third-Party Licenses",
                              "✅ OK"};
    // Starting at -1 lets the first item pass at any y. Each later item must start no higher than
    // the one before, which checks vertical order without fixed positions.
    float last_y = -1;
    for (const char* label : in_order) {
        SCOPED_TRACE(label);
        const testing_support::RecordedItem* item = ui->find(kAbout, label);
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->rect.Min.y, last_y);
        last_y = item->rect.Min.y;
    }
    // Both pictures were uploaded at their drawn sizes: the icon at 64 x 64, the logo last.
    EXPECT_TRUE(app->about_state.icon_texture && app->about_state.logo_texture);
    EXPECT_EQ(app->about_state.icon_texture->size.x, 64);
    // last_size keeps only the most recent upload, so this checks the logo. Its height of 69
    // differs from its width of 200.
    EXPECT_EQ(ui->textures.last_size, std::make_pair(200, 69));
}

// Each Escape press closes one window, About first, while the licences window stays open until the
// second press.
TEST_F(ShellTest, EscapeClosesAboutFirstThenTheLicencesWindow) {
    start();
    app->about_state.open = true;
    app->about_state.licenses_open = true;
    ui->frames(2);
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(app->about_state.open);
    EXPECT_TRUE(app->about_state.licenses_open);
    EXPECT_TRUE(ui->window_shown(kLicenses));
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(app->about_state.licenses_open);
}

TEST_F(AboutPageTest, ButtonsFollowTheirConditions) {
    struct Case {
        const char* name;
        bool licenses_text;
        bool show_licenses_button;
        bool privacy;
        bool eula;
    };
    // In each case the licences button needs both the text and the flag, so "no licences text" and
    // "flag off" each hide it. "flag off" also drops the privacy link.
    for (const Case& c : {Case{"all", true, true, true, true}, Case{"no licences text", false, true, true, true},
                          Case{"flag off", true, false, false, true}, Case{"only OK", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // The config is reassigned each round so that one case's removals do not carry into the
        // next.
        config = app::about::about_config();
        if (!c.licenses_text) config.licenses_text.reset();
        config.buttons.show_licenses_button = c.show_licenses_button;
        if (!c.privacy) config.buttons.privacy_url.reset();
        if (!c.eula) config.buttons.eula_url.reset();
        state.open = true;
        ui.frames(2);
        EXPECT_EQ(shown("📋 Third-Party Licenses"), c.licenses_text && c.show_licenses_button);
        EXPECT_EQ(shown("🔒 Privacy Policy"), c.privacy);
        EXPECT_EQ(shown("📜 EULA"), c.eula);
        ASSERT_TRUE(shown("✅ OK"));
        // The OK click plus one frame must both clear the open flag and stop the window from being
        // submitted.
        ui.click(config.title, "✅ OK");
        ui.frame();
        EXPECT_FALSE(state.open);
        EXPECT_FALSE(ui.window_shown(config.title));
    }
}

TEST_F(AboutPageTest, LogoLinkAndPageButtonsOpenTheirAddresses) {
    state.open = true;
    ui.frames(2);
    ui.click(config.title, "##about_logo");
    ui.click(config.title, "##link_0");
    ui.click(config.title, "🔒 Privacy Policy");
    ui.click(config.title, "📜 EULA");
    const std::string site = "https://korvo.example";
    // The opener records addresses in call order: the logo, the first link, then the two page
    // buttons. The logo and the link both open the site itself.
    EXPECT_EQ(ui.opener.opened, (std::vector<std::string>{site, site, site + "/privacy", site + "/eula"}));
    EXPECT_TRUE(state.open);

    // Without a site address the logo does nothing.
    config.website_url.reset();
    ui.opener.opened.clear();
    // A frame with the reset config runs before the logo is clicked again, so the click hits a
    // logo drawn without a site address.
    ui.frame();
    ui.click(config.title, "##about_logo");
    EXPECT_TRUE(ui.opener.opened.empty());
}

TEST_F(AboutPageTest, WhyHeadingFallsBackAndEmptyFeaturesHideTheirHeading) {
    state.open = true;
    // Without its own heading, the why heading is built from the product title. Once that title is
    // empty, it falls back to a generic phrase. Without a why text, the heading goes away
    // entirely.
    config.why_heading.reset();
    ui.frames(2);
    EXPECT_TRUE(shown("Why Korvo | Tumlet?"));
    config.product_title.clear();
    config.features.clear();
    ui.frames(2);
    EXPECT_TRUE(shown("Why this app?"));
    EXPECT_FALSE(shown("Key Features:"));
    config.why_text.reset();
    ui.frames(2);
    EXPECT_FALSE(shown("Why this app?"));
}

TEST_F(AboutPageTest, PicturesThatDoNotDecodeAreLeftOutAndTriedAgain) {
    // These bytes do not decode as a picture. The icon is left out, while the logo and the title
    // still draw.
    const unsigned char junk[] = {1, 2, 3, 4};
    images.icon_bytes = std::span<const unsigned char>(junk);
    state.open = true;
    ui.frames(3);
    EXPECT_FALSE(state.icon_texture);
    EXPECT_TRUE(state.logo_texture);
    EXPECT_TRUE(shown("Korvo | Tumlet"));
    // With valid bytes back, the very next frame uploads the icon, so a failed decode is not
    // remembered as final.
    images.icon_bytes = resources::tumlet_happy();
    ui.frame();
    EXPECT_TRUE(state.icon_texture);
    // Two live textures are the icon and the logo. The count staying at 2 over three more frames
    // shows that nothing is uploaded again.
    EXPECT_EQ(ui.textures.live, 2);
    // Loaded once: later frames upload nothing.
    ui.frames(3);
    EXPECT_EQ(ui.textures.live, 2);
}

TEST_F(AboutPageTest, LicencesWindowListsTheBuiltInTextInTwoColumnsAndClosesByItsButton) {
    state.open = true;
    ui.frames(2);
    ui.click(config.title, "📋 Third-Party Licenses");
    ui.frames(2);
    EXPECT_TRUE(state.open) << "the About window stays open";
    ASSERT_TRUE(ui.window_shown(kLicenses));
    EXPECT_NE(ui.find(kLicenses, "This software uses the following open source packages:"), nullptr);

    // The built-in text parses to one entry per package it lists.
    const std::vector<LicenseEntry> entries = parse_licenses(*config.licenses_text);
    std::size_t packages = 0;
    // Counts packages apart from the parser: each newline followed by "License: " marks one.
    // Searching on from at + 1 stops the same hit from being found again.
    for (std::size_t at = config.licenses_text->find("\nLicense: "); at != std::string_view::npos;
         at = config.licenses_text->find("\nLicense: ", at + 1))
        ++packages;
    // Requiring more than 20 entries keeps a near-empty parse from passing just because it agrees
    // with a small count.
    ASSERT_GT(entries.size(), 20u);
    EXPECT_EQ(entries.size(), packages);
    for (const LicenseEntry& e : entries) EXPECT_EQ(e.license.substr(0, 9), "License: ") << e.package;
    // The test takes entries[left] as the first entry of the right column. It must sit to the
    // right of the very first entry, at the same y.
    const std::size_t left = left_column_count(entries.size());
    const testing_support::RecordedItem* first = ui.find(kLicenses, entries[0].package);
    const testing_support::RecordedItem* right_first = ui.find(kLicenses, entries[left].package);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(right_first, nullptr);
    EXPECT_LT(first->rect.Min.x, right_first->rect.Min.x);
    EXPECT_FLOAT_EQ(first->rect.Min.y, right_first->rect.Min.y);

    ui.click(kLicenses, "✅ Close");
    ui.frame();
    EXPECT_FALSE(state.licenses_open);
    EXPECT_TRUE(state.open);

    // Without a licences text the window never shows.
    config.licenses_text.reset();
    // Raising the flag directly shows that the window depends on the text and not on the flag
    // alone.
    state.licenses_open = true;
    ui.frames(2);
    EXPECT_FALSE(ui.window_shown(kLicenses));
}

TEST_F(AboutPageTest, LicencesWindowKeepsItsSizeWithOneScrollbarForALongList) {
    // The built-in list is far longer than the window; a doubled one even more so.
    const std::string doubled = std::string(*config.licenses_text) +
                                std::string(config.licenses_text->substr(config.licenses_text->find('\n') + 1));
    for (const std::string_view text : {*config.licenses_text, std::string_view(doubled)}) {
        config.licenses_text = text;
        state.licenses_open = true;
        ui.frames(3);
        // FindWindowByName and GetStyle read ImGui's current context, so it is set to the driver's
        // context first.
        ImGui::SetCurrentContext(ui.context());
        ImGuiWindow* window = ImGui::FindWindowByName(kLicenses);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Size.x, 900.0f);
        EXPECT_EQ(window->Size.y, 500.0f);
        EXPECT_FALSE(window->ScrollbarY) << "no outer scrollbar";
        EXPECT_EQ(window->ScrollMax.y, 0.0f);
        const ImGuiWindow* list = nullptr;
        // Child window names carry more than the ID given to BeginChild, so the list is found by a
        // substring match. The last match wins.
        for (const ImGuiWindow* child : window->DC.ChildWindows)
            if (std::string_view(child->Name).find("##licenses_scroll") != std::string_view::npos) list = child;
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->ScrollbarY) << "the list scrolls in its own area";
        // The close button sits inside the window, below the list.
        const testing_support::RecordedItem* close = ui.find(kLicenses, "✅ Close");
        ASSERT_NE(close, nullptr);
        // The half-pixel allowance absorbs float rounding at the window's bottom edge.
        EXPECT_LE(close->rect.Max.y, window->Pos.y + window->Size.y - ImGui::GetStyle().WindowPadding.y + 0.5f);
        EXPECT_GT(close->rect.Min.y, list->Pos.y + list->Size.y);
    }
}
