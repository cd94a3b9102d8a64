/*
 * Tests platform's image fitting and Lanczos-3 resize. fit_inside scales a size to the largest
 * that fits a box while keeping the aspect ratio, growing small pictures too. resize_lanczos3 must
 * keep same-size images and flat colours unchanged, must not let fully transparent pixels add
 * colour, must ring as a Lanczos filter does, and must return an empty picture for empty or short
 * pixel data.
 */
#include "platform/core/lanczos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

using platform::PixelSize;
using platform::RgbaImage;

// The pixel count is computed in size_t, so large sizes do not overflow 32-bit arithmetic.
RgbaImage filled(std::uint32_t w, std::uint32_t h, std::array<unsigned char, 4> px) {
    RgbaImage img{{}, w, h};
    for (std::size_t i = 0; i < std::size_t{w} * h; ++i) img.rgba.insert(img.rgba.end(), px.begin(), px.end());
    return img;
}

// 640x480 in 200x200 scales by 200/640, giving 200x150. 3x3 grows to 72x72. 1000x1 keeps a height
// of 1 rather than 0. Any zero side in the image or the box gives 0x0.
TEST(Lanczos, FitsInsideTheBoxKeepingTheAspectRatio) {
    struct Case {
        PixelSize image, box, fitted;
    };
    const Case cases[] = {
        {{500, 500}, {72, 72}, {72, 72}}, {{500, 250}, {72, 72}, {72, 36}}, {{250, 500}, {72, 72}, {36, 72}},
        {{3, 3}, {72, 72}, {72, 72}},     {{1000, 1}, {72, 72}, {72, 1}},   {{0, 5}, {72, 72}, {0, 0}},
        {{5, 5}, {0, 72}, {0, 0}},        {{640, 480}, {200, 200}, {200, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::fit_inside(c.image, c.box), c.fitted) << c.image.width << "x" << c.image.height;
}

TEST(Lanczos, SameSizeGivesThePictureBack) {
    std::mt19937 rng(7);
    RgbaImage img{{}, 9, 5};
    for (int i = 0; i < 9 * 5; ++i) {
        for (int c = 0; c < 3; ++c) img.rgba.push_back(static_cast<unsigned char>(rng() % 256));
        // Alpha is kept from 1 to 255, since fully transparent pixels come out all zero and would
        // not match the input.
        img.rgba.push_back(static_cast<unsigned char>(1 + rng() % 255));
    }
    const RgbaImage out = platform::resize_lanczos3(img, {9, 5});
    EXPECT_EQ(out.width, 9u);
    EXPECT_EQ(out.height, 5u);
    EXPECT_EQ(out.rgba, img.rgba);
}

TEST(Lanczos, FlatPicturesStayFlat) {
    for (unsigned char alpha : {255, 128, 0}) {
        const RgbaImage out = platform::resize_lanczos3(filled(500, 500, {200, 100, 50, alpha}), {72, 72});
        ASSERT_EQ(out.rgba.size(), 72u * 72u * 4u);
        const std::array<unsigned char, 4> expected =
            alpha ? std::array<unsigned char, 4>{200, 100, 50, alpha} : std::array<unsigned char, 4>{0, 0, 0, 0};
        for (std::size_t p = 0; p < 72 * 72; ++p)
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), &out.rgba[p * 4])) << int(alpha) << " at " << p;
    }
}

TEST(Lanczos, TransparentPixelsLendNoColour) {
    // Left half opaque red, right half fully transparent green.
    RgbaImage img{{}, 40, 4};
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 40; ++x) {
            const bool left = x < 20;
            img.rgba.insert(img.rgba.end(), {static_cast<unsigned char>(left ? 255 : 0),
                                             static_cast<unsigned char>(left ? 0 : 255), 0,
                                             static_cast<unsigned char>(left ? 255 : 0)});
        }
    const RgbaImage out = platform::resize_lanczos3(img, {7, 3});
    int partly_covered = 0;
    for (std::size_t p = 0; p < 7 * 3; ++p) {
        const unsigned char* px = &out.rgba[p * 4];
        // The right half's green has zero alpha, so no output pixel may carry any of it.
        EXPECT_EQ(px[1], 0) << "green bled in at " << p;
        if (px[3] > 0) {
            // Every visible output pixel is pure red, since only red pixels carry weight.
            EXPECT_EQ(px[0], 255) << p;
        }
        partly_covered += px[3] > 0 && px[3] < 255;
    }
    EXPECT_GT(partly_covered, 0);  // the edge is resampled, not copied
}

TEST(Lanczos, ShrinkingRingsLikeLanczos) {
    // A bright pixel on grey: the filter's negative lobe dips below the grey beside it,
    // which no box or linear filter does.
    RgbaImage img = filled(24, 1, {128, 128, 128, 255});
    for (int c = 0; c < 3; ++c) img.rgba[12 * 4 + c] = 255;
    const RgbaImage out = platform::resize_lanczos3(img, {12, 1});
    // Halving 24 to 12 maps output x to input (x + 0.5) * 2 - 0.5, so output 6 is centred at 12.5.
    EXPECT_GT(out.rgba[6 * 4], 128);  // centre 12.5: holds the bright pixel
    // Output 7 is centred at 14.5. The bright pixel at 12 is 2.5 input pixels away, which is -1.25
    // in kernel units after the kernel is widened by 2. Lanczos-3 is negative between 1 and 2, so
    // the result falls below 128.
    EXPECT_LT(out.rgba[7 * 4], 128);  // centre 14.5: the pixel sits at x = -1.25 of the widened kernel
    EXPECT_EQ(out.rgba[0], 128);      // far away
    EXPECT_EQ(out.rgba[6 * 4 + 3], 255);
}

TEST(Lanczos, EmptyOrShortInputGivesNoPicture) {
    EXPECT_TRUE(platform::resize_lanczos3(RgbaImage{}, {72, 72}).rgba.empty());
    // A 2x2 picture needs 16 bytes; 3 bytes give an empty result of size 0.
    RgbaImage short_data{{1, 2, 3}, 2, 2};
    const RgbaImage out = platform::resize_lanczos3(short_data, {1, 1});
    EXPECT_TRUE(out.rgba.empty());
    EXPECT_EQ(out.width, 0u);
}

}  // namespace
