/*
 * Tests a key/value store kept for each ImGui context and reached through temp_store(), either for
 * the current context or for a given one. The tests check four things: that keys do not depend on
 * the window or ID stack, that a value is found only under the type it was stored with, that texts
 * whose ImGui hashes collide keep separate values, and that a store lives and dies with its
 * context.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio_routing_editor/temp_store.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "support/ui_driver.hpp"

using audio_routing_editor::temp_store;
using audio_routing_editor::TempStore;

// The values are set in window "A" under a pushed ID and read back in window "B" with no push, so
// finding them shows the key ignores both the window and the ID stack.
TEST(TempStore, KeysIgnoreTheIdStackAndValuesKeepTheirType) {
    testing_support::UiDriver ui;
    std::string read_back;
    bool flag_inside = false;
    ui.set_draw([&](platform::FrameContext&) {
        ImGui::Begin("A");
        ImGui::PushID("deep");
        temp_store().set<std::string>("embedded_rename_input", "Cams");
        temp_store().set<bool>("MADI_group_collapse_2", false);
        ImGui::PopID();
        ImGui::End();
        ImGui::Begin("B");
        read_back = temp_store().get_or<std::string>("embedded_rename_input", "");
        flag_inside = temp_store().get_or<bool>("MADI_group_collapse_2", true);
        ImGui::End();
    });
    ui.frame();
    EXPECT_EQ(read_back, "Cams");
    EXPECT_FALSE(flag_inside);

    // The store reached here from the driver's context, outside any frame, still holds what the
    // draw call stored.
    TempStore& store = temp_store(ui.context());
    // A value asked for as another type is not there.
    EXPECT_EQ(store.get<std::uint32_t>("embedded_rename_input"), nullptr);
    EXPECT_NE(store.get<std::string>("embedded_rename_input"), nullptr);
    // After erase, contains is false and get_or falls back to its default.
    store.erase("embedded_rename_input");
    EXPECT_FALSE(store.contains("embedded_rename_input"));
    EXPECT_EQ(store.get_or<std::string>("embedded_rename_input", "none"), "none");
    // Distinct texts are distinct entries.
    EXPECT_NE(TempStore::key("MADI_group_collapse_1"), TempStore::key("MADI_group_collapse_2"));
    // Only the "_2" text was stored in the frame, so its neighbour finds nothing.
    EXPECT_FALSE(store.contains("MADI_group_collapse_1"));
}

TEST(TempStore, TextsWithTheSameIdHashKeepTheirOwnValues) {
    testing_support::UiDriver ui;
    TempStore& store = temp_store(ui.context());
    // Two channels' open states whose texts ImGui hashes to the same 32-bit id, and two
    // texts that differ only before a "###".
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"sdi_collapsing_9ef70b69-2531-4663-8a2f-da139eb6b43d", "sdi_collapsing_f827f5ee-413f-4ceb-bfb9-0cd24f4674f9"},
        {"a###state", "b###state"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first);
        // If these texts ever stopped colliding, the loop would prove nothing, so the test stops
        // here instead of passing. Trace: first is set to false, second is absent so get_or
        // returns true, second is set to true, first still reads false, and erasing second leaves
        // first in place.
        ASSERT_EQ(ImHashStr(first.data(), first.size()), ImHashStr(second.data(), second.size()));
        store.set<bool>(first, false);
        EXPECT_FALSE(store.contains(second));
        EXPECT_TRUE(store.get_or<bool>(second, true));
        store.set<bool>(second, true);
        EXPECT_FALSE(store.get_or<bool>(first, true));
        store.erase(second);
        EXPECT_TRUE(store.contains(first));
    }
}

TEST(TempStore, EachContextHasItsOwnStoreThatEndsWithIt) {
    // CreateContext and DestroyContext can change the current context, so the one in place before
    // is restored at the end.
    ImGuiContext* before = ImGui::GetCurrentContext();
    ImGuiContext* first = ImGui::CreateContext();
    ImGuiContext* second = ImGui::CreateContext();
    temp_store(first).set<std::uint32_t>("embedded_rename_group", 3u);
    EXPECT_EQ(temp_store(first).get_or<std::uint32_t>("embedded_rename_group", 0u), 3u);
    EXPECT_FALSE(temp_store(second).contains("embedded_rename_group"));
    // Destroying first before creating third lets the allocator reuse its address. A store looked
    // up by address alone would then show the value 3 at the check below.
    ImGui::DestroyContext(first);
    // A new context, even one at the same address, starts empty.
    ImGuiContext* third = ImGui::CreateContext();
    EXPECT_FALSE(temp_store(third).contains("embedded_rename_group"));
    ImGui::DestroyContext(third);
    ImGui::DestroyContext(second);
    ImGui::SetCurrentContext(before);
}
