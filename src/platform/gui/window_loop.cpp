#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"
#include "platform/gui/app_host.hpp"
#include "platform/gui/desktop_services.hpp"
#include "platform/gui/glx_context.hpp"
#include "platform/gui/key_modifiers.hpp"

namespace platform {
namespace {

std::string g_glfw_error;

void on_glfw_error(int code, const char* text) {
    g_glfw_error = "GLFW error " + std::to_string(code) + ": " + (text ? text : "");
}

class GlfwViewport final : public Viewport {
public:
    explicit GlfwViewport(GLFWwindow* w) : window_(w) {}

    // Called at the start of each frame: the window's close button and an earlier
    // send_close() both show up as a request in this frame.
    void begin_frame() {
        requested_ = glfwWindowShouldClose(window_) || pending_;
        glfwSetWindowShouldClose(window_, GLFW_FALSE);
        pending_ = false;
        cancelled_ = false;
    }
    bool should_exit() const { return requested_ && !cancelled_; }

    bool close_requested() const override { return requested_; }
    void send_close() override {
        pending_ = true;
        glfwPostEmptyEvent();
    }
    void cancel_close() override { cancelled_ = true; }
    bool pending() const { return pending_; }

private:
    GLFWwindow* window_;
    bool requested_ = false;
    bool pending_ = false;
    bool cancelled_ = false;
};

// The main window, created hidden with its limits and icon so the window manager sees
// them when it maps the window. Without a GL context (no_api) creating it is quick.
GLFWwindow* open_window(const std::string& app_name, const WindowOptions& options, bool no_api) {
    glfwDefaultWindowHints();
    if (no_api) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    } else {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    }
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_MAXIMIZED, options.maximized ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, app_name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, app_name.c_str());

    GLFWwindow* window =
        glfwCreateWindow(options.inner_width, options.inner_height, options.title.c_str(), nullptr, nullptr);
    if (!window) return nullptr;
    glfwSetWindowSizeLimits(window, options.min_inner_width, options.min_inner_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
    if (options.icon && options.icon->width > 0) {
        GLFWimage img{static_cast<int>(options.icon->width), static_cast<int>(options.icon->height),
                      const_cast<unsigned char*>(options.icon->rgba.data())};
        glfwSetWindowIcon(window, 1, &img);
    }
    return window;
}

}  // namespace

Result<void> run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create) {
    glfwSetErrorCallback(on_glfw_error);
    if (!glfwInit()) return make_error(g_glfw_error.empty() ? std::string("could not initialise GLFW") : g_glfw_error);

    // The window is shown first and the GL context made for it afterwards: on a software
    // driver the context and the font atlas take most of a second, and the window should
    // not wait for them. Where GLX cannot make a context for the shown window, it is
    // replaced by one GLFW creates with its context.
    GLFWwindow* window = open_window(app_name, options, true);
    std::unique_ptr<GlxContext> glx;
    if (window) {
        glfwShowWindow(window);
        glx = GlxContext::create_for(window);
        if (!glx) {
            glfwDestroyWindow(window);
            window = nullptr;
        }
    }
    if (!window) {
        window = open_window(app_name, options, false);
        if (!window) {
            std::string err = g_glfw_error.empty() ? std::string("could not create the window") : g_glfw_error;
            glfwTerminate();
            return make_error(std::move(err));
        }
        glfwMakeContextCurrent(window);
        glfwSwapInterval(1);
    } else {
        glx->set_swap_interval(1);
    }

    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    ImGui::StyleColorsDark();
    if (glx) {
        ImGui_ImplGlfw_InitForOther(window, true);
    } else {
        ImGui_ImplGlfw_InitForOpenGL(window, true);
    }
    take_modifiers_from_key_events(window);
    ImGui_ImplOpenGL3_Init("#version 330");

    DesktopServices desktop;
    CreationContext cc;
    cc.gui = ctx;
    cc.services = desktop.services();
    std::unique_ptr<App> app = create(cc);

    if (!glx) glfwShowWindow(window);

    GlfwViewport viewport(window);
    FrameContext frame{ctx, &viewport, {}};
    // Event driven: after input, draw a few more frames so ImGui settles (auto-sized
    // windows, popups opening, tooltip delays); then wait for the next event, a wake() from
    // another thread, or the earliest time the last frame asked to be drawn again.
    // Input still queued for later frames counts as just arrived: nothing else may come to
    // apply it.
    using clock = std::chrono::steady_clock;
    auto settle_until = clock::now() + std::chrono::milliseconds(500);
    std::optional<clock::time_point> wake_at;
    bool running = true;
    while (running) {
        if (input_queued()) settle_until = clock::now() + std::chrono::milliseconds(500);
        if (clock::now() >= settle_until && !viewport.pending()) {
            if (wake_at) {
                const double seconds = std::chrono::duration<double>(*wake_at - clock::now()).count();
                // At least a millisecond: a deadline just passed must not turn into a busy loop.
                glfwWaitEventsTimeout(std::max(seconds, 0.001));
            } else {
                glfwWaitEvents();
            }
            settle_until = clock::now() + std::chrono::milliseconds(500);
        } else {
            glfwPollEvents();
        }
        frame.wake_at.reset();
        viewport.begin_frame();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        release_deferred_key_events();
        app->draw_frame(frame);
        ImGui::Render();
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        const ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
        glClearColor(bg.x, bg.y, bg.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (glx) {
            glx->swap_buffers();
        } else {
            glfwSwapBuffers(window);
        }
        wake_at = frame.wake_at;
        if (viewport.should_exit()) running = false;
    }

    // Workers may still finish and wake the loop: from here on that does nothing.
    desktop.close_waker();
    // The application owns GL textures: it goes before the GL context does.
    app.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(ctx);
    glx.reset();
    glfwDestroyWindow(window);
    glfwTerminate();
    return {};
}

}  // namespace platform
