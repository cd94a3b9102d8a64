/*
 * Decodes encoded images into 8-bit RGBA with stb_image and resizes RGBA buffers with
 * stb_image_resize, both from memory only, since STBI_NO_STDIO leaves out stb's file reading.
 */
#include "platform/gui/image.hpp"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace platform {

std::optional<RgbaImage> decode_image_rgba(std::span<const unsigned char> encoded) {
    // stb takes the length as an int, so larger inputs are refused, as is an empty one.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* px = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!px) return std::nullopt;
    RgbaImage img;
    img.width = static_cast<std::uint32_t>(w);
    img.height = static_cast<std::uint32_t>(h);
    // Copied into an owned vector so stb's buffer can be freed: a 3 by 2 image gives 24 bytes.
    img.rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(px);
    return img;
}

RgbaImage resize_rgba(const RgbaImage& image, std::uint32_t width, std::uint32_t height) {
    RgbaImage out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Strides of 0 mean tightly packed rows; 4 is the channel count.
    stbir_resize_uint8(image.rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), 0,
                       out.rgba.data(), static_cast<int>(width), static_cast<int>(height), 0, 4);
    return out;
}

}  // namespace platform
