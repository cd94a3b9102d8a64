#pragma once
#include <optional>
#include <span>

#include "app/buzz_out/work_list.hpp"
#include "imgui.h"
#include "platform/gui/services.hpp"

// The four status pictures of the buzz-out windows as textures of 72 x 72 pixels.
namespace app::buzz_out {

inline constexpr int kPictureSide = 72;

// Decodes the PNG, scales it to fit the 72 x 72 box with the Lanczos3 filter and makes a
// texture of it, unless `texture` already holds one. A picture that does not decode leaves
// `texture` empty, so the next call tries again.
void load_status_picture(std::optional<ImTextureID>& texture, std::span<const unsigned char> png,
                         platform::Textures& textures);

// The picture built into the program for each role.
std::span<const unsigned char> built_in_picture(Picture picture);

}  // namespace app::buzz_out
