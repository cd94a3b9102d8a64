#pragma once

class KorvoTumletApp;
namespace platform {
class Viewport;
}

namespace shell {

// The shell's four dialogs, in this order, each while its flag is set: "New Configuration",
// "Rename Configuration", "Edit Author", "Unsaved Changes". They act only through their
// buttons, each of which closes its dialog.
void configuration_dialogs(KorvoTumletApp& app, platform::Viewport& viewport);

}  // namespace shell
