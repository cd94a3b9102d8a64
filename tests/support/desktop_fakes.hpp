/*
 * Test doubles for the platform's dialog, clock, console and opener interfaces. Each fake keeps
 * whatever it receives in public fields, and tests read those fields or set them to script answers
 * and failures. No GUI and no real time source is involved.
 */
#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/desktop.hpp"

// Fakes of the desktop seams GUI-free code takes, so its tests need no GUI.
namespace testing_support {

// Scripted answers for the native dialogs; every call and message box is recorded.
class FakeDialogs final : public platform::Dialogs {
public:
    // One recorded dialog request; `kind` tells which pick method made it.
    struct Call {
        enum Kind { Open, Save } kind;
        std::vector<platform::FileFilter> filters;
        std::optional<std::filesystem::path> folder;
        std::string proposed_name;
    };
    struct Box {
        platform::MessageLevel level;
        std::string title;
        std::string text;
    };

    // Consumed front first, one per pick call.
    std::deque<std::optional<std::filesystem::path>> answers;  // nullopt = the user cancels
    std::vector<Call> calls;
    std::vector<Box> boxes;

    std::optional<std::filesystem::path> pick_open_file(const std::vector<platform::FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder) override;
    std::optional<std::filesystem::path> pick_save_file(const std::vector<platform::FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder,
                                                        const std::string& proposed_name) override;
    void message_box(platform::MessageLevel level, const std::string& title, const std::string& text) override;

private:
    std::optional<std::filesystem::path> next_answer();
};

class FakeClock final : public platform::Clock {
public:
    // Both clocks start at fixed instants, so results never depend on the machine's real time.
    std::chrono::system_clock::time_point utc{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                                              std::chrono::hours{9} + std::chrono::minutes{26}};
    std::chrono::steady_clock::time_point mono{std::chrono::hours{1000}};

    std::chrono::system_clock::time_point now_utc() const override { return utc; }
    std::chrono::steady_clock::time_point now_monotonic() const override { return mono; }
    // Moves both clocks by the same amount, keeping wall-clock and monotonic time in step.
    void advance(std::chrono::milliseconds d) {
        utc += d;
        mono += d;
    }
};

class FakeConsole final : public platform::Console {
public:
    std::vector<std::string> out_lines, err_lines;
    void out(std::string_view line) override { out_lines.emplace_back(line); }
    void err(std::string_view line) override { err_lines.emplace_back(line); }
};

class FakeOpener final : public platform::Opener {
public:
    std::vector<std::string> opened;
    // Stays set until the test clears it, so every open while it is set fails; failed opens are
    // still recorded in `opened`.
    std::optional<std::string> fail_with;  // the error text the next opens fail with
    platform::Result<void> open(const std::string& path_or_url) override {
        opened.push_back(path_or_url);
        if (fail_with) return platform::make_error(*fail_with);
        return {};
    }
};

}  // namespace testing_support
