#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/result.hpp"
#include "sorlet/updater/updater.hpp"

namespace app::updater {

// Starts the updater's worker threads; the tests hand in one that starts none and sends
// the results they choose. An installation is handed the stop its caller keeps.
class UpdateWorkers {
public:
    virtual ~UpdateWorkers() = default;
    virtual sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater& updater,
                                                       sorlet::updater::ResultSent on_sent) = 0;
    virtual sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater& updater,
                                                           sorlet::updater::UpdateInfo info,
                                                           sorlet::updater::ResultSent on_sent,
                                                           std::shared_ptr<sorlet::updater::InstallStop> stop) = 0;
};

// The program's own worker threads, one set for the run. The program file is found at the
// first call, at start-up: after the first installation the running executable names a
// deleted file, and a second one in the same run must replace the same path.
UpdateWorkers& thread_update_workers();
// Worker threads that replace the given program file.
std::unique_ptr<UpdateWorkers> make_thread_update_workers(platform::Result<std::filesystem::path> program_file);

}  // namespace app::updater
