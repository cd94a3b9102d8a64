#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/gui/desktop_services.hpp"
#include "support/scratch_dir.hpp"
#include "support/temp_home.hpp"

namespace fs = std::filesystem;
using testing_support::read_whole;
using testing_support::ScopedEnv;
using testing_support::ScratchDir;

namespace {

// A stand-in xdg-open on a private PATH: records its arguments, one a line, and exits
// with the given status.
void fake_xdg_open(const fs::path& bin, int status) {
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
                                    << (bin / "args").string() << "\"\necho 'no handler' >&2\nexit " << status
                                    << "\n";
    ::chmod((bin / "xdg-open").c_str(), 0755);
}

}  // namespace

TEST(DesktopOpener, HandsThePathOverAsOneArgument) {
    ScratchDir dir;
    fake_xdg_open(dir.path() / "bin", 0);
    ScopedEnv path("PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin");
    const std::string odd = (dir.path() / "My \"Show\" $(touch pwned) 'x'.html").string();
    platform::XdgOpener opener;
    const auto opened = opener.open(odd);
    EXPECT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(read_whole(dir.path() / "bin" / "args"), odd + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(DesktopOpener, ReportsAFailingOrMissingOpener) {
    ScratchDir dir;
    fake_xdg_open(dir.path() / "bin", 3);
    {
        ScopedEnv path("PATH", (dir.path() / "bin").string());
        const auto failed = platform::XdgOpener().open("/tmp/x.html");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().message, "xdg-open exited with status 3: no handler");
    }
    ScopedEnv path("PATH", (dir.path() / "empty").string());
    const auto missing = platform::XdgOpener().open("/tmp/x.html");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
}
