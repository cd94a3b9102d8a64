#pragma once
#include <memory>
#include <optional>

#include "app/updater/update_status.hpp"

namespace app::updater {

// The update check and installation as the shell keeps them between frames.
struct UpdateState {
    UpdateStatus update_status;
    // Set only while a check, or an installation, runs.
    std::optional<UpdateCheckReceiver> update_check_rx;
    std::optional<UpdateInstallReceiver> update_install_rx;
    // The running installation's stop, asked for at quit so that it removes its new file.
    std::shared_ptr<sorlet::updater::InstallStop> update_install_stop;
    bool update_window_open = false;
    // The start-up check has not been started yet.
    bool startup_update_check_pending = true;
    // The running check was asked for by the user: its outcome shows in the window only.
    bool update_check_manual = false;
};

}  // namespace app::updater
