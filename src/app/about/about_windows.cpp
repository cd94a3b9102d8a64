/*
 * Draws the About and licences dialogs from the application's shared about_state, a fresh page
 * config, the embedded icon and logo bytes, and the program's fonts.
 */
#include "app/about/about_windows.hpp"

#include "app/about/about_config.hpp"
#include "app/app.hpp"
#include "platform/gui/fonts.hpp"
#include "platform/gui/resources.hpp"

namespace app::about {
namespace {

// Square boxes, in pixels, for the icon (64 by 64) and the logo (200 by 200).
constexpr std::uint32_t kIconBox = 64;
constexpr std::uint32_t kLogoBox = 200;

}  // namespace

void about_windows(KorvoTumletApp& app, ImGuiContext* gui) {
    using namespace sorlet::about_page;
    const platform::FontSet& fonts = platform::fonts();
    const AboutServices services{app.services.opener, app.services.textures, fonts.heading, fonts.bold, fonts.small};
    AboutImages images;
    images.icon_bytes = resources::tumlet_happy();
    images.logo_bytes = resources::about_logo();
    images.icon_size[0] = images.icon_size[1] = kIconBox;
    images.logo_size[0] = images.logo_size[1] = kLogoBox;
    // about_config() is built once for each dialog; both dialogs share app.about_state, which
    // holds their open flags and textures.
    render_about_dialog(gui, app.about_state, about_config(), images, services);
    render_licenses_dialog(gui, app.about_state, about_config(), fonts.bold);
}

}  // namespace app::about
