#pragma once
#include <memory>

struct GLFWwindow;

namespace platform {

// An OpenGL 3.3 core context made with GLX for a window GLFW created without one. The
// window can then be shown before the (slow, on a software driver) context exists.
class GlxContext {
public:
    // None when the window is not an X window, or no frame-buffer configuration of the
    // window's own visual can carry a 3.3 core context.
    static std::unique_ptr<GlxContext> create_for(GLFWwindow* window);
    ~GlxContext();

    GlxContext(const GlxContext&) = delete;
    GlxContext& operator=(const GlxContext&) = delete;

    void swap_buffers();
    // Through GLX_EXT_swap_control or GLX_MESA_swap_control when the server has one.
    void set_swap_interval(int interval);

private:
    struct Native;
    explicit GlxContext(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

}  // namespace platform
