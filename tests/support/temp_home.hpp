#pragma once
#include <filesystem>
#include <string>

#include "support/scratch_dir.hpp"

namespace testing_support {

// A private HOME and XDG_CONFIG_HOME, so nothing reads or writes the real home folder; both
// variables are restored afterwards. One per test, or one for a whole benchmark run. `dir()`
// is a scratch folder for the caller's own files.
class TempHome {
public:
    TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path home() const { return root() / "home"; }
    std::filesystem::path config_home() const { return root() / "config"; }
    std::filesystem::path dir() const { return root() / "files"; }
    // Where the program keeps its settings under this home.
    std::filesystem::path settings_file() const { return config_home() / "tumlet" / "settings.json"; }

private:
    ScratchDir root_;  // declared first: removed after the variables are restored
    ScopedEnv home_env_;
    ScopedEnv xdg_env_;
};

std::string read_whole(const std::filesystem::path& p);
void write_whole(const std::filesystem::path& p, const std::string& contents);

}  // namespace testing_support
