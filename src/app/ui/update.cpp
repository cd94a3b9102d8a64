#include "app/app.hpp"
#include "imgui.h"

void KorvoTumletApp::update(platform::FrameContext& frame) {
    (void)frame;
}
