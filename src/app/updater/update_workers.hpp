#pragma once
#include "sorlet/updater/updater.hpp"

namespace app::updater {

// Starts the updater's worker threads; the tests hand in one that starts none and sends
// the results they choose.
class UpdateWorkers {
public:
    virtual ~UpdateWorkers() = default;
    virtual sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater& updater,
                                                       sorlet::updater::ResultSent on_sent) = 0;
    virtual sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater& updater,
                                                           sorlet::updater::UpdateInfo info,
                                                           sorlet::updater::ResultSent on_sent) = 0;
};

// The program's own worker threads, one set for the run. The program file is found at the
// first call, at start-up: after the first installation the running executable names a
// deleted file, and a second one in the same run must replace the same path.
UpdateWorkers& thread_update_workers();

}  // namespace app::updater
