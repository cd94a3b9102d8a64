#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/process.hpp"

// Debian's Python reads what the reports write, as their users' tools do.
namespace python_oracle {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the script with /usr/bin/python3 and the arguments; fails the test when it does not
// exit with 0.
inline void run(const char* script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    auto run = platform::run_process(argv);
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_TRUE(run.value().success()) << run.value().stdout_bytes << run.value().stderr_text;
}

}  // namespace python_oracle
