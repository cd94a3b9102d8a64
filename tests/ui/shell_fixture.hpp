#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "support/scratch_dir.hpp"
#include "support/ui_driver.hpp"

// The real application object in a headless ImGui context, with a private settings folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(docs()); }
    void TearDown() override {
        app.reset();
        ui.reset();
    }

    // Builds the application as the program does, with a fresh private home holding the
    // given settings file (none when empty), then draws a few frames.
    void start(const std::string& settings_json = {}) {
        app.reset();
        ui.reset();
        ui = std::make_unique<testing_support::UiDriver>();
        if (!settings_json.empty()) {
            std::filesystem::create_directories(settings_path().parent_path());
            std::ofstream(settings_path()) << settings_json;
        }
        platform::CreationContext cc = ui->creation_context();
        app = app::KorvoTumletApp::create(cc, ui->updates);
        ui->set_app(app.get());
        ui->frames(3);
    }

    std::filesystem::path docs() const { return root_.path() / "docs"; }
    std::filesystem::path settings_path() const { return ui->home.settings_file(); }
    std::string settings_text() const {
        std::ifstream in(settings_path());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens a menu of the menu bar and clicks a path of items in it.
    void menu(std::initializer_list<std::string_view> path) {
        auto it = path.begin();
        ui->click("##MainMenuBar", *it);
        ui->frames(2);
        for (++it; it != path.end(); ++it) {
            ui->click("", *it);
            ui->frames(2);
        }
    }

    // Items of the last frame in a window, left to right.
    std::vector<testing_support::RecordedItem> items_in(std::string_view window) const {
        std::vector<testing_support::RecordedItem> out;
        for (const auto& item : ui->items())
            if ((item.root_window == window || item.window == window) && !item.label.empty() && item.label != window)
                out.push_back(item);
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.rect.Min.x < b.rect.Min.x; });
        return out;
    }
    std::vector<std::string> labels_in(std::string_view window) const {
        std::vector<std::string> out;
        for (const auto& item : items_in(window)) out.push_back(item.label);
        return out;
    }
    // The colour a label logged, "RRGGBB"; empty when it logged none.
    std::string colour_of(std::string_view window, std::string_view label) const {
        const testing_support::RecordedItem* item = ui->find(window, label);
        if (!item) return "absent";
        for (const std::string& line : item->log)
            if (line.rfind("color ", 0) == 0) return line.substr(6);
        return {};
    }

    // Ctrl (and other modifiers) held while several keys go down in one frame.
    void press_together(ImGuiKeyChord mods, std::initializer_list<ImGuiKey> keys) {
        ImGuiIO& io = ImGui::GetIO();
        auto set_mods = [&](bool down) {
            if (mods & ImGuiMod_Ctrl) io.AddKeyEvent(ImGuiMod_Ctrl, down);
            if (mods & ImGuiMod_Shift) io.AddKeyEvent(ImGuiMod_Shift, down);
            if (mods & ImGuiMod_Alt) io.AddKeyEvent(ImGuiMod_Alt, down);
        };
        set_mods(true);
        for (ImGuiKey k : keys) io.AddKeyEvent(k, true);
        ui->frame();
        for (ImGuiKey k : keys) io.AddKeyEvent(k, false);
        set_mods(false);
        ui->frames(2);
    }

    std::unique_ptr<testing_support::UiDriver> ui;
    std::unique_ptr<app::KorvoTumletApp> app;

private:
    testing_support::ScratchDir root_{"tumlet-shell"};  // outlives TearDown: removed with the fixture
};
