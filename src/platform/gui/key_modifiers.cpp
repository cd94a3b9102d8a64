#include "platform/gui/key_modifiers.hpp"

#include <GLFW/glfw3.h>

#include <vector>

#include "imgui.h"
#include "imgui_internal.h"

namespace platform {
namespace {

GLFWkeyfun g_backend_key_callback = nullptr;
// Key events held back to the next frame, in their order.
std::vector<ImGuiInputEvent> g_deferred;

bool is_modifier_key(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER: return true;
        default: return false;
    }
}

bool is_modifier(ImGuiKey key) {
    switch (key) {
        case ImGuiMod_Ctrl:
        case ImGuiMod_Shift:
        case ImGuiMod_Alt:
        case ImGuiMod_Super:
        case ImGuiKey_LeftCtrl:
        case ImGuiKey_RightCtrl:
        case ImGuiKey_LeftShift:
        case ImGuiKey_RightShift:
        case ImGuiKey_LeftAlt:
        case ImGuiKey_RightAlt:
        case ImGuiKey_LeftSuper:
        case ImGuiKey_RightSuper: return true;
        default: return false;
    }
}

// Whether the queue, up to `end`, still holds a key going down that no frame has seen.
bool key_down_pending(const ImGuiContext& g, int end) {
    for (int i = 0; i < end; ++i) {
        const ImGuiInputEvent& e = g.InputEventsQueue[i];
        if (e.Type == ImGuiInputEventType_Key && e.Key.Down && !is_modifier(e.Key.Key)) return true;
    }
    return false;
}

void queue_key_event(GLFWwindow* window, int key, int scancode, int action, int mods);

void on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const int before = g.InputEventsQueue.Size;
    // A modifier that changes while a key press waits for its frame would be applied in that
    // same frame (the toolkit splits a burst of events only where one key changes twice),
    // and Ctrl+Q released quickly would reach the frame as a plain Q. Hold the modifier's
    // change, and everything after it, back to the next frame.
    if (g_deferred.empty() && !(is_modifier_key(key) && key_down_pending(g, before))) {
        queue_key_event(window, key, scancode, action, mods);
        return;
    }
    // Queued behind the held-back events, so the toolkit's dropping of repeated states
    // compares with them.
    for (const ImGuiInputEvent& e : g_deferred) g.InputEventsQueue.push_back(e);
    g_deferred.clear();
    queue_key_event(window, key, scancode, action, mods);
    for (int i = before; i < g.InputEventsQueue.Size; ++i) g_deferred.push_back(g.InputEventsQueue[i]);
    g.InputEventsQueue.resize(before);
}

void queue_key_event(GLFWwindow* window, int key, int scancode, int action, int mods) {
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

void release_deferred_key_events() {
    if (g_deferred.empty()) return;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiInputEvent& e : g_deferred) g.InputEventsQueue.push_back(e);
    g_deferred.clear();
}

bool input_queued() { return !g_deferred.empty() || !ImGui::GetCurrentContext()->InputEventsQueue.empty(); }

void take_modifiers_from_key_events(GLFWwindow* window) {
    GLFWkeyfun backend = glfwSetKeyCallback(window, on_key);
    if (backend) {
        g_backend_key_callback = backend;
    } else {
        glfwSetKeyCallback(window, nullptr);  // no backend callback to wrap
    }
}

}  // namespace platform
