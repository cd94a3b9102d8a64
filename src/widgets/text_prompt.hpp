#pragma once
#include <string>

// A dialog that asks for one line of text: its state between frames and its window.
namespace widgets {

struct TextPrompt {
    bool open = false;
    std::string text;

    friend bool operator==(const TextPrompt&, const TextPrompt&) = default;
};

// What a prompt's window shows.
struct TextPromptLabels {
    const char* title;    // the window title, also its identifier
    const char* prompt;   // the line above the field
    const char* field;    // the field's identifier ("##name")
    const char* confirm;  // the button that accepts the text
};

// Draws the window while the prompt is open. True on the frame the confirm button was
// clicked: the prompt is then closed and its text is the caller's to apply. Cancel closes
// it too; Enter only ends the editing.
[[nodiscard]] bool draw_text_prompt(TextPrompt& prompt, const TextPromptLabels& labels);

}  // namespace widgets
