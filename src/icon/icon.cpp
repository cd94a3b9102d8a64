/*
 * Produces the window icon as raw RGBA pixels, top row first. The embedded pictures are tried in a
 * fixed order and the first that decodes is used. When none decodes, a drawn 32 x 32 picture is
 * used instead.
 */
#include "icon/icon.hpp"

#include "platform/core/image.hpp"
#include "platform/gui/resources.hpp"

namespace icon {

IconImage fallback_icon() {
    IconImage img;
    img.width = 32;
    img.height = 32;
    img.rgba.reserve(32 * 32 * 4);
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 32; ++col) {
            // Example: row 0 or column 31 falls in the two-pixel frame, and row 10, column 10 lies
            // inside the 16 x 16 centre square; every other pixel keeps the middle colour.
            const bool frame = row <= 1 || row >= 30 || col <= 1 || col >= 30;
            const bool centre = row >= 8 && row <= 23 && col >= 8 && col <= 23;
            unsigned char r = 70, g = 110, b = 160;
            if (frame) {
                r = 60, g = 80, b = 120;
            } else if (centre) {
                r = 80, g = 150, b = 200;
            }
            img.rgba.insert(img.rgba.end(), {r, g, b, 255});
        }
    }
    return img;
}

IconImage load_icon_from(const std::vector<std::vector<unsigned char>>& pngs) {
    // An empty list, or one where every picture fails to decode, ends at the drawn picture.
    for (const auto& png : pngs) {
        if (auto decoded = platform::decode_image_rgba(png)) {
            IconImage img;
            img.width = decoded->width;
            img.height = decoded->height;
            img.rgba = std::move(decoded->rgba);
            return img;
        }
    }
    return fallback_icon();
}

IconImage load_icon() {
    std::vector<std::vector<unsigned char>> pngs;
    for (auto bytes : {resources::icon_256(), resources::icon_128(), resources::icon_64(), resources::icon_500()}) {
        pngs.emplace_back(bytes.begin(), bytes.end());
    }
    return load_icon_from(pngs);
}

}  // namespace icon
