#pragma once
#include <chrono>

#include "platform/gui/services.hpp"

namespace platform {

class GtkDialogs final : public Dialogs {
public:
    std::optional<std::filesystem::path> pick_open_file(const std::vector<FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder) override;
    std::optional<std::filesystem::path> pick_save_file(const std::vector<FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder,
                                                        const std::string& proposed_name) override;
    void message_box(MessageLevel level, const std::string& title, const std::string& text) override;
};

class StdConsole final : public Console {
public:
    void out(std::string_view line) override;
    void err(std::string_view line) override;
};

// xdg-open through posix_spawnp with an argument vector (never a shell), writing to this
// program's standard error. The window waits for it at most `bound`: one still running then
// has opened the file and is left to run. A failure is told by its exit status.
class XdgOpener final : public Opener {
public:
    static constexpr std::chrono::milliseconds kBound{2000};
    explicit XdgOpener(std::chrono::milliseconds bound = kBound) : bound_(bound) {}
    Result<void> open(const std::string& path_or_url) override;

private:
    std::chrono::milliseconds bound_;
};

class GlTextures final : public Textures {
public:
    void* create_rgba(const unsigned char* pixels, int width, int height) override;
    void destroy(void* texture) override;
};

// Posts an empty event to the window system's queue, which ends a wait for events. Only
// while GLFW is initialised: the loop closes its WakeHandle before glfwTerminate.
class GlfwWaker final : public Waker {
public:
    void wake() override;
};

// The real services, owned by the window loop for the whole run.
class DesktopServices {
public:
    Services services() { return Services{&dialogs_, &system_clock(), &console_, &opener_, &textures_, wake_}; }
    // Before the window system goes: a worker's later wake then does nothing.
    void close_waker() { wake_->close(); }

private:
    GlfwWaker waker_;
    std::shared_ptr<WakeHandle> wake_ = std::make_shared<WakeHandle>(waker_);
    GtkDialogs dialogs_;
    StdConsole console_;
    XdgOpener opener_;
    GlTextures textures_;
};

}  // namespace platform
