/*
 * Decodes an encoded image held in memory with stb_image, which is asked for four channels
 * whatever the file has, and copies its pixels into an owned RGBA buffer before freeing the
 * decoder's copy. The optional variant only drops the failure's reason.
 */
#include "platform/core/image.hpp"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace platform {

Result<RgbaImage> decode_image(std::span<const unsigned char> encoded) {
    if (encoded.empty()) return make_error("empty image data");
    // stb_image takes the length as an int, so a larger buffer is refused before the cast.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) return make_error("image data too large");
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        return make_error(why ? why : "unknown image format");
    }
    RgbaImage img;
    img.width = static_cast<std::uint32_t>(w);
    img.height = static_cast<std::uint32_t>(h);
    // The byte count is computed in size_t so that width times height times four cannot overflow
    // an int; a 3 x 2 picture gives 24 bytes.
    img.rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(px);
    return img;
}

std::optional<RgbaImage> decode_image_rgba(std::span<const unsigned char> encoded) {
    auto r = decode_image(encoded);
    if (!r) return std::nullopt;
    return std::move(r).value();
}

}  // namespace platform
