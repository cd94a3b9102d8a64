/*
 * Implements UpdateWorkers by passing each request straight to the sorlet updater's own spawn
 * calls. The only state it keeps is the program file to replace, fixed when the workers are made.
 * thread_update_workers shares one instance for the run, and make_thread_update_workers builds a
 * separate one around any given path.
 */
#include "app/updater/update_workers.hpp"

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/result.hpp"

namespace app::updater {
namespace {

class ThreadUpdateWorkers final : public UpdateWorkers {
public:
    explicit ThreadUpdateWorkers(platform::Result<std::filesystem::path> program_file)
        : program_file_(std::move(program_file)) {}
    sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater& updater,
                                               sorlet::updater::ResultSent on_sent) override {
        return updater.spawn_check(std::move(on_sent));
    }
    sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater& updater,
                                                   sorlet::updater::UpdateInfo info,
                                                   sorlet::updater::ResultSent on_sent,
                                                   std::shared_ptr<sorlet::updater::InstallStop> stop) override {
        // program_file_ may hold an error instead of a path. This class hands it on without
        // looking at it.
        return updater.spawn_install(std::move(info), program_file_, std::move(on_sent), std::move(stop));
    }

private:
    platform::Result<std::filesystem::path> program_file_;
};

}  // namespace

UpdateWorkers& thread_update_workers() {
    // A function-local static is built once, on the first call, so installation_target is asked
    // only once per run.
    static ThreadUpdateWorkers workers(sorlet::updater::installation_target());
    return workers;
}

std::unique_ptr<UpdateWorkers> make_thread_update_workers(platform::Result<std::filesystem::path> program_file) {
    // Each call makes a new, independently owned instance; it does not touch the shared one above.
    return std::make_unique<ThreadUpdateWorkers>(std::move(program_file));
}

}  // namespace app::updater
