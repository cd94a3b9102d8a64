#include "app/app.hpp"

void KorvoTumletApp::notify(std::string_view text) {
    notification = std::string(text);
    notification_deadline = services.clock->now_monotonic() + kNotificationDuration;
}
