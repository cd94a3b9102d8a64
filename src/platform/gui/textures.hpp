#pragma once

namespace platform {

// GPU textures from RGBA pixels (linear filtering, clamped at the edges, no mipmaps); the
// headless fake hands out ids without a GPU.
class Textures {
public:
    virtual ~Textures() = default;
    virtual void* create_rgba(const unsigned char* pixels, int width, int height) = 0;  // ImTextureID
    virtual void destroy(void* texture) = 0;
};

}  // namespace platform
