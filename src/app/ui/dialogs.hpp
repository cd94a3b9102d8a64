#pragma once

namespace app {
class KorvoTumletApp;
}
namespace platform {
class Viewport;
}

// The shell's dialogs, each drawn while its flag is set. They act only through their
// buttons, each of which closes its dialog.
namespace app::ui {

// "New Configuration": Create puts an empty, unsaved configuration of the typed name in place.
void new_configuration_dialog(KorvoTumletApp& app);
// "Rename Configuration": Rename gives the open configuration the typed name.
void rename_configuration_dialog(KorvoTumletApp& app);
// "Edit Author": Save makes the typed name the configuration's author and the default one.
void edit_author_dialog(KorvoTumletApp& app);
// "Unsaved Changes", centred and fixed: save and exit, exit without saving, or stay.
void unsaved_changes_dialog(KorvoTumletApp& app, platform::Viewport& viewport);

}  // namespace app::ui
