/*
 * Draws an About window in Dear ImGui from an AboutPageConfig. A centred header holds an optional
 * icon, the product title, the version and an optional tagline; then come description, features
 * and a "why" section, each after a separator; then an optional clickable logo, links, notes and a
 * centred row of buttons. render_about_dialog does nothing while state.open is false. On every
 * call it tries to load each icon or logo texture that is still missing, and keeps the result in
 * AboutPageState. The buttons either change state (the licences flag, open) or pass URLs to the
 * services' opener, which may be absent.
 */
#include <cfloat>
#include <string>
#include <vector>

#include "imgui.h"
#include "platform/core/desktop.hpp"
#include "platform/core/lanczos.hpp"
#include "platform/gui/image.hpp"
#include "platform/gui/textures.hpp"
#include "sorlet/about_page/about_page.hpp"
#include "sorlet/about_page/hyperlink.hpp"
#include "sorlet/about_page/separator.hpp"
#include "sorlet/about_page/text.hpp"

namespace sorlet::about_page {
namespace {

// Vertical space, in pixels, after the icon and the logo and before the button row.
constexpr float kBlockGap = 8.0f;
// Used as both the minimum and the maximum window width.
constexpr float kDefaultWidth = 480.0f;

// Moves the cursor so an item of this width sits in the middle of the window's content.
void centre_next(float width) {
    // With no spare room the cursor stays put, so an item wider than the content starts at the
    // left edge.
    float avail = ImGui::GetContentRegionAvail().x;
    if (avail > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - width) / 2);
}

// Measures with the same font that text() is given, pushing it only for the measurement; a null
// font measures in the current font.
void centred_text(std::string_view s, ImFont* font) {
    if (font) ImGui::PushFont(font);
    centre_next(ImGui::CalcTextSize(s.data(), s.data() + s.size()).x);
    if (font) ImGui::PopFont();
    text(s, font);
}

// Order of choice: the configured heading, then one built from the product title, then the generic
// fallback.
std::string why_heading(const AboutPageConfig& config) {
    if (config.why_heading) return *config.why_heading;
    if (!config.product_title.empty()) return "Why " + config.product_title + "?";
    return "Why this app?";
}

// The label points into config.buttons, so a row is only valid while the config lives; the rows
// are rebuilt each frame.
struct RowButton {
    const std::string* label;
    int action;  // 0 licences, 1 privacy, 2 EULA, 3 OK
};

void button_row(AboutPageState& state, const AboutPageConfig& config, const AboutServices& services) {
    const AboutButtons& b = config.buttons;
    std::vector<RowButton> row;
    // The licences button needs both the flag and the licence text. The OK button is always added
    // last.
    if (b.show_licenses_button && config.licenses_text) row.push_back({&b.licenses_label, 0});
    if (b.privacy_url) row.push_back({&b.privacy_label, 1});
    if (b.eula_url) row.push_back({&b.eula_label, 2});
    row.push_back({&b.ok_label, 3});

    const ImGuiStyle& style = ImGui::GetStyle();
    float width = 0;
    for (const RowButton& button : row)
        width += ImGui::CalcTextSize(button.label->c_str()).x + style.FramePadding.x * 2;
    // The row always holds at least OK, so row.size() - 1 cannot wrap around.
    width += style.ItemSpacing.x * static_cast<float>(row.size() - 1);
    centre_next(width);
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // Pushing the action as the id keeps the buttons distinct although every label ends in the
        // same "##about_button" suffix.
        ImGui::PushID(row[i].action);
        // The label is our own content, never user text, but keep it apart from the id anyway.
        std::string label = *row[i].label + "##about_button";
        if (ImGui::Button(label.c_str())) {
            switch (row[i].action) {
                case 0: state.licenses_open = true; break;
                case 1: open_url(services, *b.privacy_url); break;
                case 2: open_url(services, *b.eula_url); break;
                // OK closes the window; the next render_about_dialog then returns at once.
                default: state.open = false; break;
            }
        }
        ImGui::PopID();
    }
}

}  // namespace

// With no opener the call does nothing, and any result from open is discarded.
void open_url(const AboutServices& services, const std::string& url) {
    if (services.opener) (void)services.opener->open(url);
}

// Returns nullopt when there is no texture service, when decoding fails or gives a zero size, when
// the fitted size is zero, or when texture creation returns null. Otherwise it scales the decoded
// image with Lanczos-3 to the size fit_inside gives for the width × height box.
std::optional<AboutTexture> load_tex(const AboutServices& services, std::string_view name,
                                     std::span<const unsigned char> bytes, std::uint32_t width, std::uint32_t height) {
    (void)name;  // the toolkit's textures carry no names
    if (!services.textures) return std::nullopt;
    std::optional<platform::RgbaImage> decoded = platform::decode_image_rgba(bytes);
    if (!decoded || decoded->width == 0 || decoded->height == 0) return std::nullopt;
    platform::PixelSize size = platform::fit_inside({decoded->width, decoded->height}, {width, height});
    if (size.width == 0 || size.height == 0) return std::nullopt;
    platform::RgbaImage scaled = platform::resize_lanczos3(*decoded, size);
    void* texture = services.textures->create_rgba(scaled.rgba.data(), static_cast<int>(scaled.width),
                                                   static_cast<int>(scaled.height));
    if (!texture) return std::nullopt;
    return AboutTexture{texture, ImVec2(static_cast<float>(scaled.width), static_cast<float>(scaled.height))};
}

void ensure_about_textures(const AboutServices& services, AboutPageState& state, const AboutImages& images) {
    // Each texture is attempted only while it is still empty and its bytes are given, so a failed
    // load is tried again on the next call.
    if (!state.icon_texture && images.icon_bytes)
        state.icon_texture =
            load_tex(services, "about_icon", *images.icon_bytes, images.icon_size[0], images.icon_size[1]);
    if (!state.logo_texture && images.logo_bytes)
        state.logo_texture =
            load_tex(services, "about_logo", *images.logo_bytes, images.logo_size[0], images.logo_size[1]);
}

void render_about_dialog(ImGuiContext* gui, AboutPageState& state, const AboutPageConfig& config,
                         const AboutImages& images, const AboutServices& services) {
    if (!state.open) return;
    ImGui::SetCurrentContext(gui);
    ensure_about_textures(services, state, images);

    // Fixed at the default width; the height follows the content.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kDefaultWidth, 0), ImVec2(kDefaultWidth, FLT_MAX));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    // ImGui requires End even when Begin returns false.
    if (!ImGui::Begin(config.title.c_str(), nullptr, flags)) {
        ImGui::End();
        return;
    }
    const AboutServices& styles = services;

    // Header block.
    if (state.icon_texture) {
        centre_next(state.icon_texture->size.x);
        ImGui::Image(state.icon_texture->id, state.icon_texture->size);
        ImGui::Dummy(ImVec2(0, kBlockGap));
    }
    centred_text(config.product_title, styles.heading);
    centred_text("Version " + config.version, nullptr);
    if (config.tagline) centred_text(*config.tagline, styles.small);

    if (config.description) {
        separator();
        text(*config.description, nullptr, true);
    }
    if (!config.features.empty()) {
        separator();
        text(config.features_heading ? *config.features_heading : std::string("Key Features:"), styles.strong);
        for (const std::string& feature : config.features) text("• " + feature);
    }
    if (config.why_text) {
        separator();
        text(why_heading(config), styles.strong);
        text(*config.why_text, nullptr, true);
    }
    separator();

    // Logo, links, notes and the buttons.
    if (state.logo_texture) {
        const AboutTexture& logo = *state.logo_texture;
        centre_next(logo.size.x);
        ImVec2 pos = ImGui::GetCursorScreenPos();
        // The invisible button takes the hover and the click. The image is then drawn over its
        // rectangle from pos, which was saved before the button moved the cursor.
        bool clicked = ImGui::InvisibleButton("##about_logo", logo.size);
        if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        ImGui::GetWindowDrawList()->AddImage(logo.id, pos, ImVec2(pos.x + logo.size.x, pos.y + logo.size.y));
        if (clicked && config.website_url) open_url(services, *config.website_url);
        ImGui::Dummy(ImVec2(0, kBlockGap));
    }
    for (std::size_t i = 0; i < config.links.size(); ++i) {
        const AboutLink& link = config.links[i];
        if (styles.small) ImGui::PushFont(styles.small);
        centre_next(ImGui::CalcTextSize(link.text.c_str()).x);
        if (styles.small) ImGui::PopFont();
        // The link's index serves as its id, so links with the same text stay distinct; measuring
        // pushes the same small font that hyperlink draws with.
        if (hyperlink(std::to_string(i), link.text, styles.small)) open_url(services, link.url);
    }
    if (config.footer_note) centred_text(*config.footer_note, styles.small);
    if (config.credit_line) centred_text(*config.credit_line, styles.small);
    ImGui::Dummy(ImVec2(0, kBlockGap));
    button_row(state, config, services);
    ImGui::End();
}

}  // namespace sorlet::about_page
