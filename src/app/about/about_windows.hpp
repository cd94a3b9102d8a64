#pragma once

namespace app {
class KorvoTumletApp;
}
struct ImGuiContext;

namespace app::about {

// The About and licences windows, each drawn while its flag is set.
void about_windows(KorvoTumletApp& app, ImGuiContext* gui);

}  // namespace app::about
