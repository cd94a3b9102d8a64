/*
 * FakeDialogs records every pick call with its arguments and answers from a queue set up by the
 * test.
 */
#include "support/desktop_fakes.hpp"

namespace testing_support {

std::optional<std::filesystem::path> FakeDialogs::next_answer() {
    if (answers.empty()) return std::nullopt;
    // Answers are handed out first-in, first-out; an exhausted queue returns nullopt, which looks
    // the same as a cancelled dialog.
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::filesystem::path> FakeDialogs::pick_open_file(const std::vector<platform::FileFilter>& filters,
                                                                 const std::optional<std::filesystem::path>& folder) {
    // Open calls record an empty proposed name.
    calls.push_back({Call::Open, filters, folder, {}});
    return next_answer();
}

std::optional<std::filesystem::path> FakeDialogs::pick_save_file(const std::vector<platform::FileFilter>& filters,
                                                                 const std::optional<std::filesystem::path>& folder,
                                                                 const std::string& proposed_name) {
    calls.push_back({Call::Save, filters, folder, proposed_name});
    return next_answer();
}

void FakeDialogs::message_box(platform::MessageLevel level, const std::string& title, const std::string& text) {
    boxes.push_back({level, title, text});
}

}  // namespace testing_support
