/*
 * Checks UiDriver itself: clicking an item by window and label, typing into the focused field,
 * sending key chords that shortcut polling sees, and how its viewport handles close requests from
 * the app and from the OS.
 */
#include <gtest/gtest.h>

#include "imgui.h"
#include "imgui_stdlib.h"
#include "support/ui_driver.hpp"

using testing_support::UiDriver;

TEST(UiDriver, ClicksALabelledButtonAndTypesIntoAField) {
    UiDriver ui;
    int clicks = 0;
    std::string text = "ab";
    ui.set_draw([&](platform::FrameContext&) {
        ImGui::SetNextWindowPos({100, 100});
        ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        if (ImGui::Button("Press me")) ++clicks;
        ImGui::InputText("##field", &text);
        ImGui::End();
    });
    // Two frames give the window its layout before anything is clicked in it.
    ui.frames(2);
    ui.click("Probe", "Press me");
    EXPECT_EQ(clicks, 1);

    ui.click("Probe", "##field");
    // Clicking the field focuses it, and typed text is appended to "ab".
    ui.type("cd");
    EXPECT_EQ(text, "abcd");
}

TEST(UiDriver, ChordReachesShortcutPolling) {
    UiDriver ui;
    int saves = 0, shift_saves = 0;
    ui.set_draw([&](platform::FrameContext&) {
        ImGuiIO& io = ImGui::GetIO();
        if (ImGui::IsKeyPressed(ImGuiKey_S, false) && io.KeyCtrl) {
            if (io.KeyShift)
                ++shift_saves;
            else
                ++saves;
        }
    });
    ui.frame();
    ui.chord(ImGuiMod_Ctrl | ImGuiKey_S);
    ui.chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_S);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(shift_saves, 1);
}

TEST(UiDriver, ViewportDefersACloseToTheNextFrame) {
    UiDriver ui;
    int frame_no = 0, requested_in = -1;
    ui.set_draw([&](platform::FrameContext& f) {
        ++frame_no;
        // send_close() in frame 2 is first seen as close_requested in frame 3, where it is
        // cancelled, so requested_in becomes 3 and the app does not exit.
        if (f.viewport->close_requested() && requested_in < 0) requested_in = frame_no;
        if (frame_no == 2) f.viewport->send_close();
        if (f.viewport->close_requested() && frame_no == 3) f.viewport->cancel_close();
    });
    ui.frames(3);
    EXPECT_EQ(requested_in, 3);
    EXPECT_FALSE(ui.viewport.exited);
    // An OS close is not cancelled by the draw callback, because close_requested only triggers a
    // cancel in frame 3, so the next frame exits.
    ui.viewport.os_close = true;
    ui.frame();
    EXPECT_TRUE(ui.viewport.exited);
}
