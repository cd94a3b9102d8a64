/*
 * Turns a built-in PNG into a status-picture texture no larger than 72 x 72 pixels, and maps each
 * picture role to its bytes.
 */
#include "app/buzz_out/status_pictures.hpp"

#include "platform/core/lanczos.hpp"
#include "platform/gui/image.hpp"
#include "platform/gui/resources.hpp"

namespace app::buzz_out {

void load_status_picture(std::optional<ImTextureID>& texture, std::span<const unsigned char> png,
                         platform::Textures& textures) {
    // An existing texture is kept, so calling this every frame creates each texture only once.
    if (texture) return;
    const std::optional<platform::RgbaImage> decoded = platform::decode_image_rgba(png);
    if (!decoded) return;
    const platform::PixelSize size =
        platform::fit_inside({decoded->width, decoded->height}, {kPictureSide, kPictureSide});
    const platform::RgbaImage scaled = platform::resize_lanczos3(*decoded, size);
    // A resize that yields no pixels leaves the texture empty rather than creating a zero-sized
    // one.
    if (scaled.rgba.empty()) return;
    texture = textures.create_rgba(scaled.rgba.data(), static_cast<int>(scaled.width), static_cast<int>(scaled.height));
}

std::span<const unsigned char> built_in_picture(Picture picture) {
    switch (picture) {
        case Picture::Happy: return resources::tumlet_happy();
        case Picture::Listen: return resources::tumlet_listen();
        case Picture::Worry: return resources::tumlet_worry();
        case Picture::Normal: return resources::tumlet_normal();
    }
    // A value outside the enum yields an empty span, which fails to decode and so leaves its
    // texture unloaded.
    return {};
}

}  // namespace app::buzz_out
