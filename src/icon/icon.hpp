#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "edit/icon_glyphs.hpp"

namespace icon {

struct IconImage {
    std::vector<unsigned char> rgba;  // rows top to bottom, 4 bytes a pixel
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The window icon: the first embedded picture that decodes, else a drawn 32 x 32 picture.
IconImage load_icon();

// The same walk over an explicit list of encoded pictures (tests feed broken ones).
IconImage load_icon_from(const std::vector<std::vector<unsigned char>>& pngs);

// The drawn 32 x 32 picture used when no embedded picture decodes.
IconImage fallback_icon();

}  // namespace icon
