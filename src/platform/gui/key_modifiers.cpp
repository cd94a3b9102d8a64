#include "platform/gui/key_modifiers.hpp"

#include <GLFW/glfw3.h>

#include "imgui.h"
#include "imgui_internal.h"

namespace platform {
namespace {

GLFWkeyfun g_backend_key_callback = nullptr;

bool is_modifier_key(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_CONTROL: case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_SHIFT: case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_ALT: case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER: case GLFW_KEY_RIGHT_SUPER:
            return true;
        default:
            return false;
    }
}

void on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const int before = g.InputEventsQueue.Size;
    g_backend_key_callback(window, key, scancode, action, mods);
    // A modifier's own event does not carry its new state (X reports the state before it):
    // the backend's reading of the keyboard is right there.
    if (is_modifier_key(key) || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
    if (g.InputEventsQueue.Size == before || g.InputEventsQueue.back().Type != ImGuiInputEventType_Key) return;

    // The backend queued the modifiers as the keyboard is now, then the key: queue them
    // again as they were when this key went down or up.
    const ImGuiInputEvent key_event = g.InputEventsQueue.back();
    g.InputEventsQueue.resize(before);
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Ctrl, (mods & GLFW_MOD_CONTROL) != 0);
    io.AddKeyEvent(ImGuiMod_Shift, (mods & GLFW_MOD_SHIFT) != 0);
    io.AddKeyEvent(ImGuiMod_Alt, (mods & GLFW_MOD_ALT) != 0);
    io.AddKeyEvent(ImGuiMod_Super, (mods & GLFW_MOD_SUPER) != 0);
    g.InputEventsQueue.push_back(key_event);
}

}  // namespace

void take_modifiers_from_key_events(GLFWwindow* window) {
    GLFWkeyfun backend = glfwSetKeyCallback(window, on_key);
    if (backend) {
        g_backend_key_callback = backend;
    } else {
        glfwSetKeyCallback(window, nullptr);  // no backend callback to wrap
    }
}

}  // namespace platform
