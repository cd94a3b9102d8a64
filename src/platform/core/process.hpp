#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"

namespace platform {

// How a finished child ended and what it printed.
struct ProcessExit {
    std::optional<int> code;  // a normal exit; nullopt when a signal ended it
    int signal = 0;           // the ending signal, 0 after a normal exit
    bool timed_out = false;   // the time limit passed and the process group was killed
    std::string stdout_bytes;
    std::string stderr_text;  // standard error, invalid UTF-8 replaced by U+FFFD

    bool success() const { return code && *code == 0; }
};

// Runs argv[0] (searched on PATH when it holds no "/") with the arguments that follow,
// never through a shell: standard input reads end-of-file, standard output and standard
// error are captured together, every descriptor above 2 is closed in the child, which
// inherits the environment and the working directory and leads a process group of its
// own. Waits until the child exits; with a time limit, the whole group is killed once it
// has passed. A child that cannot be started gives "{system text} (os error N)", and so does
// a failed wait (poll or waitpid), after the group has been killed.
Result<ProcessExit> run_process(const std::vector<std::string>& argv,
                                std::optional<std::chrono::milliseconds> time_limit = std::nullopt);

// For a program that may stay in the foreground as long as what it starts (the desktop's
// opener starting a browser): started as run_process starts it, but with standard output on
// /dev/null and standard error this program's own (nothing is captured: the texts of the
// result stay empty), and waited for at most `bound`. An exit within it comes back with its
// status; a program still running then is left to run, never killed, and reaped on a thread
// of its own: none. A failed start gives the system text as run_process does.
Result<std::optional<ProcessExit>> run_at_most(const std::vector<std::string>& argv, std::chrono::milliseconds bound);

// The program file run_process would start for `program`: a path as it is, a bare name
// searched on PATH as the launcher searches it. A link to the program is not followed (its
// name may choose what a multi-call launcher runs); links in the folders above it are. None
// when there is no such runnable file.
std::optional<std::filesystem::path> program_file(const std::string& program);

}  // namespace platform
