#include "app/app.hpp"
#include "imgui.h"
#include "platform/gui/fonts.hpp"

namespace app {

std::unique_ptr<platform::App> create_app(platform::CreationContext& cc, updater::UpdateWorkers& updates) {
    ImGui::SetCurrentContext(cc.gui);
    // Text faces first, the icon font ("material-icons") merged last into every face.
    platform::install_fonts(ImGui::GetIO());
    // Images are decoded by platform::decode_image_rgba and uploaded through the
    // Textures service; nothing else needs installing here.
    return KorvoTumletApp::create(cc, updates);
}

}  // namespace app
