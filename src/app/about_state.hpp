#pragma once
#include "imgui.h"

// What the application keeps of the About and licences windows for the run.
struct AboutPageState {
    ImTextureID icon_texture = nullptr;  // none until the About window first draws
    ImTextureID logo_texture = nullptr;
    bool open = false;
    bool licenses_open = false;
};
