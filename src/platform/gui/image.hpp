#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/rgba_image.hpp"

namespace platform {

// Decodes PNG (or any format stb_image knows) from memory into 8-bit RGBA.
std::optional<RgbaImage> decode_image_rgba(std::span<const unsigned char> encoded);

// Resizes an RGBA image (linear filter).
RgbaImage resize_rgba(const RgbaImage& image, std::uint32_t width, std::uint32_t height);

}  // namespace platform
