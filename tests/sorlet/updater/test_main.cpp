#include <gtest/gtest.h>

#include "sorlet/updater/updater.hpp"

// libcurl and libsodium are initialised once before any test starts a thread, as main does.
int main(int argc, char** argv) {
    if (auto init = sorlet::updater::global_init(); !init) {
        fprintf(stderr, "%s\n", init.error().message.c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
