#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "edit/group_number_edit.hpp"
#include "models/buzz_out.hpp"
#include "platform/core/uuid.hpp"
#include "widgets/text_prompt.hpp"

namespace app {

// Everything bound to the open document that is not stored in it: pending edits, the
// windows that act on it, the buzz-out check. Replacing the document puts a fresh one in
// place, so a window added here is closed and emptied with no further code.
struct DocumentSession {
    std::optional<edit::GroupNumberEdit> group_number_edit;
    std::set<platform::Uuid> collapsed_groups;
    widgets::TextPrompt rename;       // Rename Configuration
    widgets::TextPrompt edit_author;  // Edit Author
    audio_routing_editor_groups::AddGroupDialog add_group;
    bool edit_groups_dialog_open = false;
    audio_routing_editor_groups::ReorderDialog reorder;
    BuzzOutSession buzz_out;

    friend bool operator==(const DocumentSession&, const DocumentSession&) = default;
};

}  // namespace app
