#include "app/updater/update_workers.hpp"

#include <filesystem>
#include <utility>

#include "platform/core/result.hpp"

namespace app::updater {
namespace {

class ThreadUpdateWorkers final : public UpdateWorkers {
public:
    sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater& updater,
                                               sorlet::updater::ResultSent on_sent) override {
        return updater.spawn_check(std::move(on_sent));
    }
    sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater& updater,
                                                   sorlet::updater::UpdateInfo info,
                                                   sorlet::updater::ResultSent on_sent) override {
        return updater.spawn_install(std::move(info), program_file_, std::move(on_sent));
    }

private:
    platform::Result<std::filesystem::path> program_file_ = sorlet::updater::installation_target();
};

}  // namespace

UpdateWorkers& thread_update_workers() {
    static ThreadUpdateWorkers workers;
    return workers;
}

}  // namespace app::updater
