#include "app/app.hpp"

void KorvoTumletApp::notify(std::string_view text) { notification.show(text, services.clock->now_monotonic()); }
