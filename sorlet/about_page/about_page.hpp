#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imgui.h"

namespace platform {
class Opener;
class Textures;
}  // namespace platform

namespace sorlet::about_page {

struct AboutLink {
    std::string text;
    std::string url;
};

struct AboutButtons {
    std::string licenses_label;
    std::string privacy_label;
    std::string eula_label;
    std::string ok_label;
    std::optional<std::string> privacy_url;
    std::optional<std::string> eula_url;
    bool show_licenses_button = false;
};

// The content of the About and licences windows.
struct AboutPageConfig {
    std::string title;
    std::string product_title;
    std::string version;
    std::optional<std::string> tagline;
    std::optional<std::string> description;
    std::optional<std::string> features_heading;
    std::vector<std::string> features;
    std::optional<std::string> why_heading;
    std::optional<std::string> why_text;
    std::vector<AboutLink> links;
    std::optional<std::string> footer_note;
    std::optional<std::string> credit_line;
    std::optional<std::string> website_url;
    AboutButtons buttons;
    std::optional<std::string_view> licenses_text;  // built into the program, lives for the run
};

// An uploaded picture and the size it was scaled to.
struct AboutTexture {
    ImTextureID id = nullptr;
    ImVec2 size;
};

// Kept by the application for the whole run.
struct AboutPageState {
    std::optional<AboutTexture> icon_texture;
    std::optional<AboutTexture> logo_texture;
    bool open = false;
    bool licenses_open = false;
};

// Encoded pictures built into the program and the boxes they are scaled into.
struct AboutImages {
    std::optional<std::span<const unsigned char>> icon_bytes;
    std::optional<std::span<const unsigned char>> logo_bytes;
    std::uint32_t icon_size[2] = {0, 0};
    std::uint32_t logo_size[2] = {0, 0};
};

// What the windows need of the program: the link opener, texture upload and the faces of
// the heading, strong and small text styles (the default face where one is null).
struct AboutServices {
    platform::Opener* opener = nullptr;
    platform::Textures* textures = nullptr;
    ImFont* heading = nullptr;
    ImFont* strong = nullptr;
    ImFont* small = nullptr;
};

// Hands the URL to the desktop's opener; a failure is ignored.
void open_url(const AboutServices& services, const std::string& url);

// Decodes, scales into width x height (aspect kept, each side at least 1 pixel) and
// uploads; nullopt when the bytes are not a picture.
std::optional<AboutTexture> load_tex(const AboutServices& services, std::string_view name,
                                     std::span<const unsigned char> bytes, std::uint32_t width, std::uint32_t height);

// Loads each picture whose texture is still absent; a failed one is tried again next call.
void ensure_about_textures(const AboutServices& services, AboutPageState& state, const AboutImages& images);

void render_about_dialog(ImGuiContext* gui, AboutPageState& state, const AboutPageConfig& config,
                         const AboutImages& images, const AboutServices& services);
// `strong` is the face of package lines (the default face when null).
void render_licenses_dialog(ImGuiContext* gui, AboutPageState& state, const AboutPageConfig& config, ImFont* strong);

}  // namespace sorlet::about_page
