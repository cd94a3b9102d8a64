/*
 * Runs Dear ImGui without a window for tests and records what each frame drew. ImGui calls the
 * test-engine hooks below as items are submitted, and they fill one global Recorder. frame() runs
 * a full frame with the fake viewport and clock, then publishes that frame's items for find, get
 * and the input helpers. Each input helper queues events and runs enough frames for them to be
 * seen. The constructor and destructor reset the global recorder, so it serves one driver at a
 * time.
 */
#include "support/ui_driver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "platform/gui/fonts.hpp"

namespace testing_support {
namespace {

// The recorder behind ImGui's test-engine hooks: items of the current and last frame.
struct Recorder {
    // current fills during a frame, and last holds the finished one. index maps an item's ID to
    // its place in current so that a later label can be attached. When an ID repeats, it points at
    // the newest item.
    std::vector<RecordedItem> current, last;
    std::unordered_map<ImGuiID, size_t> index;
    int frame = -1;

    // Every hook calls this. The first hook of a new frame turns current into last and starts an
    // empty current.
    void sync(ImGuiContext* ctx) {
        if (ctx->FrameCount != frame) {
            last.swap(current);
            current.clear();
            index.clear();
            frame = ctx->FrameCount;
        }
    }
};

Recorder g_recorder;

std::string_view visible_part(std::string_view label) {
    auto pos = label.find("##");
    return pos == std::string_view::npos ? label : label.substr(0, pos);
}

}  // namespace
}  // namespace testing_support

using testing_support::g_recorder;

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, ImGuiID id, const ImRect& bb, const ImGuiLastItemData*) {
    // Items with ID 0 are not recorded.
    if (id == 0) return;
    g_recorder.sync(ctx);
    testing_support::RecordedItem item;
    item.id = id;
    item.rect = bb;
    if (ImGuiWindow* w = ctx->CurrentWindow) {
        item.window = w->Name;
        item.clip = w->ClipRect;
        // A window without a root window counts as its own root.
        item.root_window = w->RootWindow ? w->RootWindow->Name : w->Name;
    }
    g_recorder.index[id] = g_recorder.current.size();
    g_recorder.current.push_back(std::move(item));
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* ctx, ImGuiID id, const char* label, ImGuiItemStatusFlags) {
    g_recorder.sync(ctx);
    auto it = g_recorder.index.find(id);
    // Labels only items already recorded in this frame. A null label leaves the label unchanged.
    if (it != g_recorder.index.end() && label) g_recorder.current[it->second].label = label;
}

void ImGuiTestEngineHook_Log(ImGuiContext* ctx, const char* fmt, ...) {
    g_recorder.sync(ctx);
    // The message goes to the last item added and is cut to 511 bytes. If no item has been added
    // yet in this frame, it is dropped.
    if (g_recorder.current.empty()) return;
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    g_recorder.current.back().log.emplace_back(buf);
}
const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }

namespace testing_support {

UiDriver::UiDriver() {
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    // No ini or log file is read or written, so tests leave no files behind and no saved window
    // layout affects them.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.DisplaySize = ImVec2(1600, 900);
    io.DeltaTime = 1.0f / 60.0f;
    ctx_->TestEngineHookItems = true;
    ImGui::StyleColorsDark();
    platform::install_fonts(io);
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // Builds the font atlas before the first NewFrame; the pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    g_recorder = Recorder{};
}

UiDriver::~UiDriver() {
    wake_handle->close();
    ImGui::DestroyContext(ctx_);
    g_recorder = Recorder{};
}

platform::CreationContext UiDriver::creation_context() {
    platform::CreationContext cc;
    cc.gui = ctx_;
    cc.services = platform::Services{&dialogs, &clock, &console, &opener, &textures, wake_handle};
    return cc;
}

void UiDriver::set_app(platform::App* app) {
    draw_ = [app](platform::FrameContext& f) { app->draw_frame(f); };
}

void UiDriver::frame(float dt) {
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = dt;
    // Advances the fake clock by dt rounded to whole milliseconds, so 1/60 s gives 17 ms.
    clock.advance(std::chrono::milliseconds(static_cast<long>(std::lround(dt * 1000.0f))));
    // begin_frame runs before drawing, so a close sent in the previous frame is seen now.
    // end_frame runs after, so a cancel made in this frame still counts.
    viewport.begin_frame();
    ImGui::NewFrame();
    platform::FrameContext f{ctx_, &viewport, {}};
    if (draw_) draw_(f);
    ImGui::Render();
    viewport.end_frame();
    wake_at_ = f.wake_at;
    // Items submitted in this frame become "last frame" when the next frame records.
    g_recorder.sync(ctx_);
    // The copy makes items() show this frame at once. The next frame's sync then swaps and clears
    // as usual.
    g_recorder.last = g_recorder.current;
}

const std::vector<RecordedItem>& UiDriver::items() const { return g_recorder.last; }

namespace {

// An empty window matches any window. Window names and labels match whole or by their part before
// "##", so "Save##bar" is found as "Save".
bool matches(const testing_support::RecordedItem& item, std::string_view window, std::string_view label) {
    const bool win_ok = window.empty() || item.window == window || item.root_window == window ||
                        visible_part(item.root_window) == window || visible_part(item.window) == window;
    return win_ok && (item.label == label || visible_part(item.label) == label);
}

}  // namespace

// Returns the first match in submission order. The pointer stays valid only until the next frame
// replaces last.
const RecordedItem* UiDriver::find(std::string_view window, std::string_view label) const {
    for (const auto& item : g_recorder.last)
        if (matches(item, window, label)) return &item;
    return nullptr;
}

std::vector<const RecordedItem*> UiDriver::find_all(std::string_view window, std::string_view label) const {
    std::vector<const RecordedItem*> all;
    for (const auto& item : g_recorder.last)
        if (matches(item, window, label)) all.push_back(&item);
    return all;
}

const RecordedItem& UiDriver::get(std::string_view window, std::string_view label) const {
    const RecordedItem* item = find(window, label);
    if (!item) {
        std::string seen;
        for (const auto& i : g_recorder.last) seen += "  [" + i.window + "] " + i.label + "\n";
        ADD_FAILURE() << "no item '" << label << "' in window '" << window << "'; items:\n" << seen;
        // A missing item adds a non-fatal failure that lists every item seen. This shared empty
        // item is returned, and its ID 0 makes click and hover do nothing.
        static RecordedItem none;
        return none;
    }
    return *item;
}

bool UiDriver::window_shown(std::string_view title) const {
    ImGuiWindow* w = ImGui::FindWindowByName(std::string(title).c_str());
    return w && w->Active && !w->Hidden;  // Active: begun in the last frame drawn
}

void UiDriver::move_to(ImVec2 pos) {
    ImGui::GetIO().AddMousePosEvent(pos.x, pos.y);
    frame();
}

// Move, press and release each get their own frame, so ImGui sees the hover before the press and
// the press before the release.
void UiDriver::click_at(ImVec2 pos, int button) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(pos.x, pos.y);
    frame();
    io.AddMouseButtonEvent(button, true);
    frame();
    io.AddMouseButtonEvent(button, false);
    frame();
}

void UiDriver::click(std::string_view window, std::string_view label, int button) {
    const RecordedItem& item = get(window, label);
    if (item.id == 0) return;
    click_at(item.rect.GetCenter(), button);
}

void UiDriver::hover(std::string_view window, std::string_view label) {
    const RecordedItem& item = get(window, label);
    if (item.id == 0) return;
    move_to(item.rect.GetCenter());
}

void UiDriver::drag(ImVec2 from, ImVec2 to) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(from.x, from.y);
    frame();
    io.AddMouseButtonEvent(0, true);
    frame();
    // Moves in six even steps: from (0,0) to (60,30), the mouse goes 10 px right and 5 px down per
    // frame.
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        io.AddMousePosEvent(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frame();
    }
    frame();
    io.AddMouseButtonEvent(0, false);
    frame();
    frame();
}

void UiDriver::type(std::string_view utf8) {
    ImGui::GetIO().AddInputCharactersUTF8(std::string(utf8).c_str());
    frame();
}

void UiDriver::key(ImGuiKey k) { chord(k); }

void UiDriver::chord(ImGuiKeyChord c) { press_keys({c}); }

void UiDriver::press_keys(const std::vector<ImGuiKeyChord>& chords) {
    ImGuiIO& io = ImGui::GetIO();
    auto set_mods = [&io](ImGuiKeyChord c, bool down) {
        if (c & ImGuiMod_Ctrl) io.AddKeyEvent(ImGuiMod_Ctrl, down);
        if (c & ImGuiMod_Shift) io.AddKeyEvent(ImGuiMod_Shift, down);
        if (c & ImGuiMod_Alt) io.AddKeyEvent(ImGuiMod_Alt, down);
    };
    // All presses reach ImGui before one frame; the trickling queue decides what this
    // frame sees, as with real input.
    for (ImGuiKeyChord c : chords) {
        // Strips the modifier bits, so Ctrl+S queues Ctrl down, S down, S up, Ctrl up.
        const ImGuiKey k = static_cast<ImGuiKey>(c & ~ImGuiMod_Mask_);
        set_mods(c, true);
        io.AddKeyEvent(k, true);
        io.AddKeyEvent(k, false);
        set_mods(c, false);
    }
    frame();
    // The second frame draws what the first frame's input changed.
    frame();
}

}  // namespace testing_support
