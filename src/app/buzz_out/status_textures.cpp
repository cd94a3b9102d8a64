/*
 * Holds one optional texture per status picture, fills those still empty from the built-in
 * pictures, and hands back the one for a role.
 */
#include "app/buzz_out/status_textures.hpp"

#include "app/buzz_out/status_pictures.hpp"

namespace app::buzz_out {

void StatusTextures::load(platform::Textures& textures) {
    load_status_picture(tex_happy, built_in_picture(Picture::Happy), textures);
    load_status_picture(tex_listen, built_in_picture(Picture::Listen), textures);
    load_status_picture(tex_worry, built_in_picture(Picture::Worry), textures);
    load_status_picture(tex_normal, built_in_picture(Picture::Normal), textures);
}

const std::optional<ImTextureID>& StatusTextures::of(Picture picture) const {
    switch (picture) {
        case Picture::Happy: return tex_happy;
        case Picture::Listen: return tex_listen;
        case Picture::Worry: return tex_worry;
        // Normal and any value outside the enum fall through to the normal texture.
        case Picture::Normal: break;
    }
    return tex_normal;
}

}  // namespace app::buzz_out
