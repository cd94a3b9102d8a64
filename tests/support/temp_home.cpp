#include "support/temp_home.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {
namespace {

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
}

}  // namespace

TempHome::TempHome() : old_home_(env("HOME")), old_xdg_(env("XDG_CONFIG_HOME")) {
    std::string tmpl = (fs::temp_directory_path() / "tumlet-home-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    fs::create_directories(home());
    fs::create_directories(dir());
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config_home().c_str(), 1);
}

TempHome::~TempHome() {
    restore("HOME", old_home_);
    restore("XDG_CONFIG_HOME", old_xdg_);
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string read_whole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_whole(const fs::path& p, const std::string& contents) {
    std::ofstream(p, std::ios::binary) << contents;
}

}  // namespace testing_support
