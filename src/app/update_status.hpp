#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/one_shot.hpp"

// An offered release. The shell only copies it; the updater gives it its content.
struct UpdateInfo {
    std::string version;

    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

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
    template <class S, class = std::enable_if_t<std::is_constructible_v<State, S&&>>>
    UpdateStatus(S&& s) : state(std::forward<S>(s)) {}

    template <class S>
    bool is() const { return std::holds_alternative<S>(state); }
    template <class S>
    const S* get_if() const { return std::get_if<S>(&state); }
};

// One result of an update check: an offered release, none (no newer release) or an error.
using UpdateCheckResult = std::variant<std::optional<UpdateInfo>, std::string>;
// One result of an installation: success (monostate) or an error text.
using UpdateInstallResult = std::variant<std::monostate, std::string>;

using UpdateCheckReceiver = platform::OneShotReceiver<UpdateCheckResult>;
using UpdateInstallReceiver = platform::OneShotReceiver<UpdateInstallResult>;
