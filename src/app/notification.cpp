/*
 * Starts the notification's display time from the app's monotonic clock.
 */
#include "app/app.hpp"

namespace app {

void KorvoTumletApp::notify(std::string_view text) { notification.show(text, services.clock->now_monotonic()); }

}  // namespace app
