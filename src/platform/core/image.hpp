#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/core/rgba_image.hpp"

namespace platform {

// Decodes PNG (or any format stb_image knows) from memory into 8-bit RGBA; a failure
// carries the decoder's own reason ("bad png sig", "corrupt PNG").
Result<RgbaImage> decode_image(std::span<const unsigned char> encoded);
// The same, when the reason does not matter.
std::optional<RgbaImage> decode_image_rgba(std::span<const unsigned char> encoded);

}  // namespace platform
