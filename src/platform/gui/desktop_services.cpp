#include "platform/gui/desktop_services.hpp"

#include <GLFW/glfw3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

extern char** environ;

namespace platform {

void StdConsole::out(std::string_view line) {
    std::cout << line << '\n' << std::flush;
}

void StdConsole::err(std::string_view line) {
    std::cerr << line << '\n' << std::flush;
}

std::optional<std::string> XdgOpener::open(const std::string& path_or_url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(path_or_url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::string(std::strerror(rc)) + " (os error " + std::to_string(rc) + ")";
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::string(std::strerror(errno));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "xdg-open exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return std::nullopt;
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

void GlTextures::destroy(void* texture) {
    GLuint id = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture));
    if (id) glDeleteTextures(1, &id);
}

}  // namespace platform
