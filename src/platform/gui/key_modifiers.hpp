#pragma once

struct GLFWwindow;

namespace platform {

// Makes the toolkit take Ctrl, Shift, Alt and Super for a key from that key's own event
// rather than from the keyboard's state when the event is handled: the input method can
// hand a key press over after the modifier's release, and the chord would be lost. Call
// after the toolkit's GLFW backend has installed its callbacks.
// It also holds a modifier's change back while a key press waits for its frame: a
// quick Ctrl+Q whose Ctrl is released in the same burst of events stays Ctrl+Q.
void take_modifiers_from_key_events(GLFWwindow* window);

// Hands the held-back key events to the toolkit for the next frame. Call right after the
// toolkit's NewFrame has taken this frame's events.
void release_deferred_key_events();

// Whether input waits for a later frame: the toolkit spreads a burst of keys and text over
// frames, and key events may be held back here.
bool input_queued();

}  // namespace platform
