/*
 * Gives tests a throwaway home, and helpers that read or write whole files.
 */
#include "support/temp_home.hpp"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

// Members start in declaration order, so the folder exists before the variables point into it. The
// config folder itself is not created here.
TempHome::TempHome()
    : root_("tumlet-home"),
      home_env_("HOME", home().string()),  // root_ is made by now
      xdg_env_("XDG_CONFIG_HOME", config_home().string()) {
    fs::create_directories(home());
    fs::create_directories(dir());
}

std::string read_whole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_whole(const fs::path& p, const std::string& contents) { std::ofstream(p, std::ios::binary) << contents; }

}  // namespace testing_support
