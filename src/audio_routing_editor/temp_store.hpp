#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct ImGuiContext;

namespace audio_routing_editor {

// Keeps small values of the interface (section open states, the rename dialog's state)
// from frame to frame for as long as the ImGui context lives; nothing of it is saved.
// ImGui's own storage belongs to one window and holds no text, so the editor keeps its own.
//
// Entries are keyed by their identifier text itself, independently of the ImGui ID stack,
// so the same text reaches the same entry from any window and two texts never share one
// (a 32-bit hash of thousands of channel identifiers would).
class TempStore {
public:
    using Key = std::string;

    // The key of an identifier text, for callers that keep it between frames.
    static Key key(std::string_view text) { return Key(text); }

    // The value under `k` when it holds a T; null when absent or of another type.
    template <class T>
    const T* get(std::string_view k) const {
        auto it = values_.find(k);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T* get(std::string_view k) {
        auto it = values_.find(k);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T get_or(std::string_view k, T fallback) const {
        const T* v = get<T>(k);
        return v ? *v : fallback;
    }
    template <class T>
    void set(std::string_view k, T value) {
        auto it = values_.find(k);
        if (it == values_.end())
            values_.emplace(Key(k), std::move(value));
        else
            it->second = std::move(value);
    }
    bool contains(std::string_view k) const { return values_.find(k) != values_.end(); }
    void erase(std::string_view k) {
        if (auto it = values_.find(k); it != values_.end()) values_.erase(it);
    }
    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

private:
    // Looks up by string_view without making a string for each read.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<Key, std::any, TextHash, std::equal_to<>> values_;
};

// The store of the given ImGui context (the current one by default). It is made on first
// use and destroyed together with the context.
TempStore& temp_store(ImGuiContext* ctx = nullptr);

}  // namespace audio_routing_editor
