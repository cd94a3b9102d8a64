#include "platform/gui/desktop_services.hpp"

#include <GLFW/glfw3.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "platform/core/process.hpp"

namespace platform {

void StdConsole::out(std::string_view line) { std::cout << line << '\n' << std::flush; }

void StdConsole::err(std::string_view line) { std::cerr << line << '\n' << std::flush; }

namespace {

// xdg-open's exit statuses as its manual and its own exit paths give them.
const char* xdg_open_status_meaning(int code) {
    switch (code) {
        case 1: return "the command line was not understood";
        case 2: return "the file does not exist";
        case 3: return "a tool it needs was not found";
        case 4: return "the action failed";
        case 5: return "the file may not be read";
        default: return nullptr;
    }
}

// "xdg-open exited with status 3 (a tool it needs was not found)"; an unknown status, or the
// signal that ended it, by number.
std::string xdg_open_failure_text(const ProcessExit& exit) {
    if (!exit.code) return "xdg-open was ended by signal " + std::to_string(exit.signal);
    std::string text = "xdg-open exited with status " + std::to_string(*exit.code);
    if (const char* meaning = xdg_open_status_meaning(*exit.code)) text += std::string(" (") + meaning + ")";
    return text;
}

}  // namespace

Result<void> XdgOpener::open(const std::string& path_or_url) {
    // The path travels as one argument: blanks, quotes and "$(...)" reach xdg-open as they are.
    // Its own words go to this program's standard error, just above the caller's line.
    auto run = run_at_most({"xdg-open", path_or_url}, bound_);
    if (!run) return run.error();
    // Still running: on a desktop it does not know, xdg-open runs the application itself
    // and stays until it ends, so the file is open.
    if (!run.value()) return {};
    const ProcessExit& exit = *run.value();
    if (exit.success()) return {};
    return make_error(xdg_open_failure_text(exit));
}

void* GlTextures::create_rgba(const unsigned char* pixels, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
}

// Thread-safe in GLFW between glfwInit and glfwTerminate.
void GlfwWaker::wake() { glfwPostEmptyEvent(); }

void GlTextures::destroy(void* texture) {
    GLuint id = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture));
    if (id) glDeleteTextures(1, &id);
}

}  // namespace platform
