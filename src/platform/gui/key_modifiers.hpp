#pragma once

struct GLFWwindow;

namespace platform {

// Makes the toolkit take Ctrl, Shift, Alt and Super for a key from that key's own event
// rather than from the keyboard's state when the event is handled: the input method can
// hand a key press over after the modifier's release, and the chord would be lost. Call
// after the toolkit's GLFW backend has installed its callbacks.
void take_modifiers_from_key_events(GLFWwindow* window);

}  // namespace platform
