/*
 * Builds an OpenGL 3.3 core, forward-compatible context through GLX for a window GLFW has already
 * created, and owns it until destruction. create_for takes the X display and window from GLFW,
 * requires GLX 1.3, and finds a double-buffered RGBA frame-buffer configuration whose visual is
 * the window's own. It then checks the two context-creation extensions before looking up the
 * creation function. Creation runs between two XSync calls under a temporary error handler that
 * sets a file-level flag, so a refusal the server reports as an X error also counts as failure.
 * The handles are kept in Native, which swap_buffers, set_swap_interval and the destructor read;
 * each failure path returns null and destroys any context it made.
 */
#include "platform/gui/glx_context.hpp"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GL/glx.h>
#include <GLFW/glfw3native.h>

#include <cstring>

namespace platform {

// Defined only here, so the header names it without needing X or GLX types; filled once by
// create_for and read by every later call.
struct GlxContext::Native {
    Display* display = nullptr;
    Window window = 0;
    int screen = 0;
    GLXContext context = nullptr;
};

namespace {

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned);

constexpr int kContextMajor = 0x2091;       // GLX_CONTEXT_MAJOR_VERSION_ARB
constexpr int kContextMinor = 0x2092;       // GLX_CONTEXT_MINOR_VERSION_ARB
constexpr int kContextFlags = 0x2094;       // GLX_CONTEXT_FLAGS_ARB
constexpr int kForwardCompatible = 0x0002;  // GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB
constexpr int kProfileMask = 0x9126;        // GLX_CONTEXT_PROFILE_MASK_ARB
constexpr int kCoreProfile = 0x00000001;    // GLX_CONTEXT_CORE_PROFILE_BIT_ARB

// Reset just before creation and set by on_x_error; it lives at file level because an Xlib error
// handler receives only the display and the event.
bool g_x_error = false;
// Returning normally keeps Xlib from running its default handler, which ends the program.
int on_x_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

// Accepts only whole space-separated names: "GLX_EXT_swap_control" found as the start of
// "GLX_EXT_swap_control_tear" is rejected because the next character is '_', and the search goes
// on past it.
bool has_extension(Display* d, int screen, const char* name) {
    const char* all = glXQueryExtensionsString(d, screen);
    if (!all) return false;
    const std::size_t n = std::strlen(name);
    // Skipping n characters after a partial hit cannot pass over a real match, which must begin
    // right after a space, and the matched text contains none.
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool starts = p == all || p[-1] == ' ';
        const bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// Callers cast the result to one of the typed pointer aliases above before calling it.
void* proc(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The double-buffered RGBA configuration whose visual is the window's own: a context of
// another visual could not be made current on it.
bool find_config(Display* d, int screen, VisualID visual, GLXFBConfig* out) {
    // Pairs of attribute and value ending in None; attributes left out take GLX's defaults.
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(d, screen, wanted, &count);
    if (!configs) return false;
    bool found = false;
    // Stops at the first configuration with the window's visual; the list is freed on both
    // outcomes.
    for (int i = 0; i < count && !found; ++i) {
        int id = 0;
        if (glXGetFBConfigAttrib(d, configs[i], GLX_VISUAL_ID, &id) == Success && static_cast<VisualID>(id) == visual) {
            *out = configs[i];
            found = true;
        }
    }
    XFree(configs);
    return found;
}

}  // namespace

GlxContext::GlxContext(std::unique_ptr<Native> native) : native_(std::move(native)) {}

std::unique_ptr<GlxContext> GlxContext::create_for(GLFWwindow* window) {
    Display* d = glfwGetX11Display();
    const Window w = glfwGetX11Window(window);
    if (!d || !w) return nullptr;
    int major = 0, minor = 0;
    // The frame-buffer configuration calls used below need GLX 1.3 or later.
    if (!glXQueryVersion(d, &major, &minor) || major < 1 || (major == 1 && minor < 3)) return nullptr;

    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs)) return nullptr;
    // The screen is read from the window's attributes, so the configuration is looked up on the
    // screen the window is actually on.
    const int screen = XScreenNumberOfScreen(attrs.screen);
    GLXFBConfig config{};
    if (!find_config(d, screen, XVisualIDFromVisual(attrs.visual), &config)) return nullptr;
    if (!has_extension(d, screen, "GLX_ARB_create_context") ||
        !has_extension(d, screen, "GLX_ARB_create_context_profile"))
        return nullptr;
    auto create = reinterpret_cast<CreateContextAttribs>(proc("glXCreateContextAttribsARB"));
    if (!create) return nullptr;

    // Requests 3.3, core profile and forward-compatible; the list ends in None.
    const int attribs[] = {kContextMajor,      3,   kContextMinor, 3, kProfileMask, kCoreProfile, kContextFlags,
                           kForwardCompatible, None};
    // A server that cannot make the context answers with an X error, not only a null.
    XSync(d, False);
    // The first XSync flushes earlier requests so their errors are not taken for this one; the
    // second waits for the server's answer before the old handler comes back.
    g_x_error = false;
    auto* previous = XSetErrorHandler(on_x_error);
    // No shared context, and True asks for direct rendering.
    GLXContext ctx = create(d, config, nullptr, True, attribs);
    XSync(d, False);
    XSetErrorHandler(previous);
    if (g_x_error || !ctx) {
        if (ctx) glXDestroyContext(d, ctx);
        return nullptr;
    }
    // Made current at once, so GL calls after create_for reach this context.
    if (!glXMakeCurrent(d, w, ctx)) {
        glXDestroyContext(d, ctx);
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->display = d;
    native->window = w;
    native->context = ctx;
    native->screen = screen;
    return std::unique_ptr<GlxContext>(new GlxContext(std::move(native)));
}

GlxContext::~GlxContext() {
    // Released from the window before it is destroyed.
    glXMakeCurrent(native_->display, None, nullptr);
    glXDestroyContext(native_->display, native_->context);
}

void GlxContext::swap_buffers() { glXSwapBuffers(native_->display, native_->window); }

// EXT is preferred and sets the interval for this window; MESA applies to the current context.
// With neither extension the call does nothing.
void GlxContext::set_swap_interval(int interval) {
    Display* d = native_->display;
    const int screen = native_->screen;
    if (has_extension(d, screen, "GLX_EXT_swap_control")) {
        if (auto f = reinterpret_cast<SwapIntervalExt>(proc("glXSwapIntervalEXT"))) f(d, native_->window, interval);
    } else if (has_extension(d, screen, "GLX_MESA_swap_control")) {
        if (auto f = reinterpret_cast<SwapIntervalMesa>(proc("glXSwapIntervalMESA")))
            f(static_cast<unsigned>(interval));
    }
}

}  // namespace platform
