/*
 * Keeps the update check and the installation as one variant of stage types, so exactly one stage
 * holds at a time. Only the stages that need data carry it: the offered release and the two
 * failures with their error text. Callers test the stage with is and read it with get_if.
 */
#pragma once
#include <string>
#include <type_traits>
#include <variant>

#include "sorlet/updater/updater.hpp"

namespace app::updater {

using UpdateInfo = sorlet::updater::UpdateInfo;
using UpdateCheckReceiver = sorlet::updater::CheckReceiver;
using UpdateInstallReceiver = sorlet::updater::InstallReceiver;

// State of the update check and installation.
struct UpdateStatus {
    struct Idle {};
    struct Checking {};
    struct Available {
        UpdateInfo info;
    };
    struct UpToDate {};
    struct CheckFailed {
        std::string error;
    };
    struct Installing {};
    struct Installed {};
    struct InstallFailed {
        std::string error;
    };
    using State = std::variant<Idle, Checking, Available, UpToDate, CheckFailed, Installing, Installed, InstallFailed>;

    State state;

    UpdateStatus() = default;
    // This constraint lets a stage value convert implicitly, so `status =
    // UpdateStatus::Checking{}` compiles. Copies of UpdateStatus itself still go to the copy
    // constructor.
    template <class S, class = std::enable_if_t<std::is_constructible_v<State, S&&>>>
    UpdateStatus(S&& s) : state(std::forward<S>(s)) {}

    template <class S>
    bool is() const {
        return std::holds_alternative<S>(state);
    }
    template <class S>
    const S* get_if() const {
        // Null when another stage holds. The pointer becomes invalid at the next assignment to the
        // status.
        return std::get_if<S>(&state);
    }
};

}  // namespace app::updater
