#pragma once
#include <optional>

#include "app/buzz_out/work_list.hpp"
#include "imgui.h"

namespace platform {
class Textures;
}

namespace app::buzz_out {

// The four status pictures of the buzz-out windows as textures, loaded on first use.
struct StatusTextures {
    std::optional<ImTextureID> tex_happy, tex_listen, tex_worry, tex_normal;

    // Loads every picture not loaded yet; one that does not decode is tried again next time.
    void load(platform::Textures& textures);
    const std::optional<ImTextureID>& of(Picture picture) const;
};

}  // namespace app::buzz_out
