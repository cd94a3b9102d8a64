#pragma once
#include <any>
#include <cstdint>
#include <string_view>
#include <unordered_map>

struct ImGuiContext;

namespace audio_routing_editor {

// Keeps small values of the interface (section open states, the rename dialog's state)
// from frame to frame for as long as the ImGui context lives; nothing of it is saved.
// ImGui's own storage belongs to one window and holds no text, so the editor keeps its own.
//
// Keys are made from identifier texts with `key`, independently of the ImGui ID stack, so
// the same text reaches the same entry from any window.
class TempStore {
public:
    using Key = std::uint32_t;

    static Key key(std::string_view text);

    // The value under `k` when it holds a T; null when absent or of another type.
    template <class T>
    const T* get(Key k) const {
        auto it = values_.find(k);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T* get(Key k) {
        auto it = values_.find(k);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T get_or(Key k, T fallback) const {
        const T* v = get<T>(k);
        return v ? *v : fallback;
    }
    template <class T>
    void set(Key k, T value) {
        values_[k] = std::move(value);
    }
    bool contains(Key k) const { return values_.count(k) != 0; }
    void erase(Key k) { values_.erase(k); }
    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

    // Text-keyed conveniences.
    template <class T>
    const T* get(std::string_view text) const {
        return get<T>(key(text));
    }
    template <class T>
    T get_or(std::string_view text, T fallback) const {
        return get_or<T>(key(text), std::move(fallback));
    }
    template <class T>
    void set(std::string_view text, T value) {
        set<T>(key(text), std::move(value));
    }
    bool contains(std::string_view text) const { return contains(key(text)); }
    void erase(std::string_view text) { erase(key(text)); }

private:
    std::unordered_map<Key, std::any> values_;
};

// The store of the given ImGui context (the current one by default). It is made on first
// use and destroyed together with the context.
TempStore& temp_store(ImGuiContext* ctx = nullptr);

}  // namespace audio_routing_editor
