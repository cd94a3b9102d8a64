/*
 * Resizes RGBA images with a separable Lanczos filter of three lobes. For each output position
 * along one axis, taps_for works out the clipped input range and the normalised weights.
 * resize_lanczos3 premultiplies colour by alpha, filters each row into a buffer of output width
 * and input height, then filters its columns into bytes, and returns to straight alpha. fit_inside
 * picks the target size with exact integer ratios.
 */
#include "platform/core/lanczos.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace platform {
namespace {

constexpr double kLobes = 3.0;

// sin(pi x) / (pi x), with its limit 1 at zero instead of a division by zero.
double sinc(double x) {
    if (x == 0.0) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos3(double x) { return std::abs(x) < kLobes ? sinc(x) * sinc(x / kLobes) : 0.0; }

// The input samples and normalised weights of each output position along one axis.
struct Taps {
    std::vector<std::size_t> first;   // first input index per output position
    std::vector<std::size_t> count;   // number of taps per output position
    std::vector<double> weights;      // `count[i]` weights per output position, back to back
    std::vector<std::size_t> offset;  // where output position i's weights start
};

Taps taps_for(std::uint32_t in, std::uint32_t out) {
    Taps t;
    // The input distance per output step: 100 pixels to 50 gives 2, a stretch of 2 and a support
    // of 6 input pixels on each side.
    const double scale = static_cast<double>(in) / out;
    // Shrinking widens the kernel so every input pixel contributes; enlarging keeps it.
    const double stretch = std::max(1.0, scale);
    const double support = kLobes * stretch;
    for (std::uint32_t i = 0; i < out; ++i) {
        // The output pixel's centre in input coordinates. With scale 2, output 0 sits at 0.5,
        // between inputs 0 and 1.
        const double centre = (i + 0.5) * scale - 0.5;
        // For centre 0.5 and support 6, lo is -5 and hi is 6; the clamp below keeps 0 to 6 for a
        // wide enough input.
        const auto lo = static_cast<std::ptrdiff_t>(std::floor(centre - support + 1.0));
        const auto hi = static_cast<std::ptrdiff_t>(std::ceil(centre + support - 1.0));
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(lo, 0);
        const std::ptrdiff_t to = std::min<std::ptrdiff_t>(hi, static_cast<std::ptrdiff_t>(in) - 1);
        t.offset.push_back(t.weights.size());
        double sum = 0.0;
        for (std::ptrdiff_t j = from; j <= to; ++j) {
            const double w = lanczos3((static_cast<double>(j) - centre) / stretch);
            t.weights.push_back(w);
            sum += w;
        }
        // Renormalising makes the clipped edge taps still sum to one, so edges keep their
        // brightness; a zero sum is left unscaled.
        if (sum != 0.0)
            for (std::size_t k = t.offset.back(); k < t.weights.size(); ++k) t.weights[k] /= sum;
        t.first.push_back(static_cast<std::size_t>(from));
        t.count.push_back(static_cast<std::size_t>(to - from + 1));
    }
    return t;
}

// The negative lobes can overshoot past 0 or 255, so values are clamped before rounding.
unsigned char to_byte(double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

PixelSize fit_inside(PixelSize image, PixelSize box) {
    if (image.width == 0 || image.height == 0 || box.width == 0 || box.height == 0) return {};
    // Compare the ratios exactly: w * box.h against h * box.w.
    const std::uint64_t wide = std::uint64_t{image.width} * box.height;
    const std::uint64_t tall = std::uint64_t{image.height} * box.width;
    // Relatively wider images fill the box's width. For 200 x 100 in 50 x 50, wide 10000 beats
    // tall 5000, and h = (5000 + 100) / 200 = 25; adding half the divisor rounds to nearest.
    if (wide >= tall) {
        const auto h = static_cast<std::uint32_t>((std::uint64_t{image.height} * box.width + image.width / 2) /
                                                  image.width);
        return {box.width, std::max<std::uint32_t>(1, h)};
    }
    const auto w =
        static_cast<std::uint32_t>((std::uint64_t{image.width} * box.height + image.height / 2) / image.height);
    return {std::max<std::uint32_t>(1, w), box.height};
}

RgbaImage resize_lanczos3(const RgbaImage& image, PixelSize size) {
    RgbaImage out;
    out.width = size.width;
    out.height = size.height;
    const std::size_t in_w = image.width, in_h = image.height;
    // Empty sizes or too few pixel bytes give a 0 x 0 image with no pixels.
    if (size.width == 0 || size.height == 0 || in_w == 0 || in_h == 0 || image.rgba.size() < in_w * in_h * 4) {
        out.width = out.height = 0;
        return out;
    }

    // Colour is scaled by alpha as a fraction, while alpha stays in 0..255: (255, 0, 0, 128)
    // becomes (128, 0, 0, 128).
    std::vector<double> premul(in_w * in_h * 4);
    for (std::size_t p = 0; p < in_w * in_h; ++p) {
        const double a = image.rgba[p * 4 + 3] / 255.0;
        for (int c = 0; c < 3; ++c) premul[p * 4 + c] = image.rgba[p * 4 + c] * a;
        premul[p * 4 + 3] = image.rgba[p * 4 + 3];
    }

    const Taps across = taps_for(image.width, size.width);
    std::vector<double> rows(size.width * in_h * 4, 0.0);
    for (std::size_t y = 0; y < in_h; ++y) {
        for (std::size_t x = 0; x < size.width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const double* w = &across.weights[across.offset[x]];
            for (std::size_t k = 0; k < across.count[x]; ++k) {
                // Each output pixel reads `count[x]` consecutive input pixels of row y, starting
                // at `first[x]`.
                const double* src = &premul[(y * in_w + across.first[x] + k) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += w[k] * src[c];
            }
            for (int c = 0; c < 4; ++c) rows[(y * size.width + x) * 4 + c] = acc[c];
        }
    }

    const Taps down = taps_for(image.height, size.height);
    out.rgba.resize(std::size_t{size.width} * size.height * 4);
    for (std::size_t y = 0; y < size.height; ++y) {
        const double* w = &down.weights[down.offset[y]];
        for (std::size_t x = 0; x < size.width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < down.count[y]; ++k) {
                const double* src = &rows[((down.first[y] + k) * size.width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += w[k] * src[c];
            }
            unsigned char* dst = &out.rgba[(y * size.width + x) * 4];
            const double alpha = std::clamp(acc[3], 0.0, 255.0);
            dst[3] = to_byte(alpha);
            // Back to straight alpha; a pixel with no coverage has no colour to keep.
            const double a = alpha / 255.0;
            // Colour is divided by the alpha fraction: red 128 at alpha 128 gives back 255. Where
            // alpha rounds to zero, the colour is set to zero rather than divided by a tiny
            // fraction.
            for (int c = 0; c < 3; ++c) dst[c] = dst[3] > 0 ? to_byte(acc[c] / a) : 0;
        }
    }
    return out;
}

}  // namespace platform
