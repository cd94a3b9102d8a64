#pragma once
#include <cstdint>

#include "platform/core/rgba_image.hpp"

namespace platform {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The largest size of the image's aspect ratio inside the box, each side at least 1 pixel
// (a square picture fills a square box exactly); 0 x 0 for an empty image or box.
PixelSize fit_inside(PixelSize image, PixelSize box);

// Resamples with the Lanczos filter of a = 3, separably, on premultiplied colour so that
// transparent pixels lend no colour to their neighbours; the result has straight alpha.
// Samples outside the picture are left out and the weights renormalised at the edges.
RgbaImage resize_lanczos3(const RgbaImage& image, PixelSize size);

}  // namespace platform
