#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// A private HOME and XDG_CONFIG_HOME for one test, so nothing reads or writes the real
// home folder; both variables are restored afterwards. `dir()` is a scratch folder for
// the test's own files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path config_home() const { return root_ / "config"; }
    std::filesystem::path dir() const { return root_ / "files"; }
    // Where the program keeps its settings under this home.
    std::filesystem::path settings_file() const { return config_home() / "tumlet" / "settings.json"; }

private:
    std::filesystem::path root_;
    std::optional<std::string> old_home_, old_xdg_;
};

std::string read_whole(const std::filesystem::path& p);
void write_whole(const std::filesystem::path& p, const std::string& contents);

}  // namespace testing_support
