/*
 * Tests the Updater front end without network access. check() must refuse bad endpoint lists and
 * bad versions up front. spawn_check must deliver exactly one result through its receiver, then
 * invoke the callback once. The one-shot channel must hold a single message and refuse sends once
 * its receiver is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sorlet/updater/updater.hpp"

namespace {

using namespace sorlet::updater;

// Only texts that fail before any request are given, so nothing is sent anywhere.
TEST(Updater, RefusesBeforeAnyRequest) {
    struct Case {
        std::vector<std::string> endpoints;
        const char* version;
        const char* error;
    };
    // An empty list and a list with only unusable entries give the same message; version errors
    // start with a fixed prefix.
    const Case cases[] = {
        {{}, "1.0.39", "No valid update endpoints configured."},
        {{"not a url", ""}, "1.0.39", "No valid update endpoints configured."},
        {{"https://updates.invalid/feed.json"}, "v1.0.39", "Invalid version: "},
        {{"https://updates.invalid/feed.json"}, "1.0", "Invalid version: "},
        {{"https://updates.invalid/feed.json"}, "", "Invalid version: "},
    };
    for (const Case& c : cases) {
        auto r = Updater{UpdaterConfig{c.endpoints, "", c.version}}.check();
        ASSERT_FALSE(r.ok()) << c.version;
        // rfind with position 0 is a starts-with test.
        EXPECT_EQ(r.error().message.rfind(c.error, 0), 0u) << r.error().message;
        if (std::string_view(c.error) == "Invalid version: ") {
            EXPECT_GT(r.error().message.size(), std::string_view(c.error).size()) << "the parser's reason follows";
        }
    }
}

TEST(Updater, CheckWorkerSendsOneResultThenCallsBack) {
    std::atomic<int> woken{0};
    // The worker runs without any valid endpoint, so its result is known in advance and arrives
    // without a request.
    CheckReceiver rx = Updater{UpdaterConfig{{}, "", "1.0.39"}}.spawn_check([&] { ++woken; });
    std::optional<CheckResult> result;
    // Polls for up to 5 s (500 × 10 ms).
    for (int i = 0; i < 500 && !result; ++i) {
        result = rx.try_take();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(result.has_value());
    ASSERT_FALSE(result->ok());
    EXPECT_EQ(result->error().message, "No valid update endpoints configured.");
    // The callback may come after the result becomes visible, so it gets up to 1 s more.
    for (int i = 0; i < 100 && woken == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(woken, 1);
    // After the one result is taken, the receiver stays empty.
    EXPECT_FALSE(rx.try_take().has_value());
}

TEST(Updater, ChannelCarriesOneMessageAndDropsItWithoutAReceiver) {
    auto [tx, rx] = make_channel<int>();
    EXPECT_FALSE(rx.try_take().has_value());
    // A channel takes one message; a second send returns false.
    EXPECT_TRUE(tx.send(7));
    EXPECT_FALSE(tx.send(8)) << "a second message";
    EXPECT_EQ(rx.try_take(), 7);
    EXPECT_FALSE(rx.try_take().has_value());

    auto [tx2, rx2] = make_channel<int>();
    { auto gone = std::move(rx2); }
    EXPECT_FALSE(tx2.send(1));
}

}  // namespace
