/*
 * Keeps one TempStore for each ImGui context in a function-local static map. temp_store creates
 * the store on first request and registers a shutdown hook that erases it when the context is
 * destroyed.
 */
#include "audio_routing_editor/temp_store.hpp"

#include <memory>

#include "imgui.h"
#include "imgui_internal.h"

namespace audio_routing_editor {
namespace {

// One store per context; the context's shutdown hook removes it.
std::unordered_map<ImGuiContext*, std::unique_ptr<TempStore>>& stores() {
    static std::unordered_map<ImGuiContext*, std::unique_ptr<TempStore>> all;
    return all;
}

void drop_store(ImGuiContext* ctx, ImGuiContextHook*) { stores().erase(ctx); }

}  // namespace

TempStore& temp_store(ImGuiContext* ctx) {
    if (!ctx) ctx = ImGui::GetCurrentContext();
    IM_ASSERT(ctx && "temp_store needs an ImGui context");
    auto& all = stores();
    auto it = all.find(ctx);
    if (it != all.end()) return *it->second;
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = drop_store;
    // The hook is only added on the path that creates the store, so each context gets a single
    // hook.
    ImGui::AddContextHook(ctx, &hook);
    return *all.emplace(ctx, std::make_unique<TempStore>()).first->second;
}

}  // namespace audio_routing_editor
