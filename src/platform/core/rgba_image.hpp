#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// 8-bit RGBA pixels with straight alpha, rows top to bottom.
struct RgbaImage {
    std::vector<unsigned char> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

}  // namespace platform
