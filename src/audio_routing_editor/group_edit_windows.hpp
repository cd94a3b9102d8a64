#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/group_number_edit.hpp"
#include "edit/source_edits.hpp"
#include "models/document.hpp"
#include "widgets/widgets.hpp"

struct ImGuiContext;

// The two small windows that finish group edits started in the source panel: Change Group
// Number (state in DocumentSession::group_number_edit) and Rename Embedded Group (state in the
// context's TempStore under the two identifiers below).
namespace audio_routing_editor {

inline constexpr char kRenameGroupKey[] = "embedded_rename_group";  // std::uint32_t
inline constexpr char kRenameInputKey[] = "embedded_rename_input";  // std::string

// Opens (or restarts) the Rename Embedded Group window for `group` with `name` in its field.
void store_rename_group_state(std::uint32_t group, std::string name);
// Closes the Rename Embedded Group window and drops its text; for the context given or the
// current one.
void clear_rename_group_state(ImGuiContext* ctx = nullptr);
// Ends the edit of the active widget and closes the Rename Embedded Group window, whose
// state lives in the context: used when the document is replaced.
void forget_active_widgets();

struct WindowOutcome {
    bool apply = false;
    bool close = false;
};

// The validation message of the Change Group Number window, with its colour.
struct GroupNumberMessage {
    std::string text;
    widgets::Rgb colour;
};
std::optional<GroupNumberMessage> group_number_message(edit::GroupNumberVerdict verdict);

// Window contents. `edit` is the live state whose text the field edits; `copy` is the state
// as it was when the frame began.
WindowOutcome change_group_number_window(edit::GroupNumberEdit& edit, const edit::GroupNumberEdit& copy,
                                         const SourceInventory& lists);
void change_group_number_buttons(bool apply_enabled, WindowOutcome& outcome);
WindowOutcome rename_embedded_group_window(std::uint32_t group);
void rename_embedded_group_buttons(WindowOutcome& outcome);

// Draw the window when its state is present and carry out its outcome; true when the
// document changed.
[[nodiscard]] bool show_change_group_number(std::optional<edit::GroupNumberEdit>& group_number_edit,
                                            SourceInventory& lists, std::vector<SdiChannel>& sdi_channels);
[[nodiscard]] bool show_rename_embedded_group(std::vector<EmbeddedChannel>& embedded_channels);

}  // namespace audio_routing_editor
