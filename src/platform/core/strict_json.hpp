#pragma once
// Strict reading of stored JSON records on top of nlohmann::json.
//
// nlohmann alone accepts a byte-order mark, lets the last of two equal keys win, has no depth
// limit and silently wraps numbers (get<uint32_t>() of -1 is 4294967295, of 1.5 is 1). This
// layer parses with those refused or recorded, binds a record's fields by name or by position
// (the array form), and reads values only through checked readers.
//
// Readers return std::optional (nullopt = refused) and never throw; their failure texts are
// internal, so they carry none.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/uuid.hpp"

namespace platform::strict_json {

using Value = nlohmann::json;

// Containers nested deeper than this are refused.
inline constexpr std::size_t kMaxDepth = 128;

// A parsed text. Objects in which a key occurs twice are remembered (the first value is
// kept); such an object is refused wherever it is read as a record, an enumeration or a tagged
// value, and is harmless inside a value that is ignored. Move-only: the duplicate marks refer
// to the objects of this tree.
class Parsed {
public:
    Parsed() = default;
    Parsed(Parsed&&) = default;
    Parsed& operator=(Parsed&&) = default;
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    const Value& root() const { return root_; }
    bool has_duplicate_key(const Value& object) const;

private:
    friend class DomBuilder;
    Value root_;
    std::unordered_set<const Value::object_t*> duplicates_;
};

// Exactly one JSON value, with only ' ', '\t', '\n', '\r' around it. Refuses a byte-order
// mark, text that is not UTF-8, and nesting deeper than `max_depth`. `error` (optional) gets an
// internal description of the refusal.
std::optional<Parsed> parse(std::string_view text, std::string* error = nullptr,
                            std::size_t max_depth = kMaxDepth);

// ---- records ----

enum class Presence {
    Required,           // missing refuses the record
    Defaulted,          // missing takes the field's default; may be left off the end of the array form
    OptionalNoDefault,  // optional type without a default: missing in an object means none, but in
                        // the array form the position must be present (null allowed)
};

struct Field {
    std::string_view key;
    Presence presence;
};

// Binds a record read from an object (keys matched exactly, unknown keys ignored, a duplicate
// key or a missing required key refuses) or from an array of values in field order (no more
// values than fields; only Defaulted fields may be left off the end). out[i] is the value of
// field i, or nullptr when it is absent. Returns false when the record is refused.
bool bind_record(const Parsed& doc, const Value& v, std::span<const Field> fields, std::span<const Value*> out);

template <std::size_t N>
std::optional<std::array<const Value*, N>> bind_record(const Parsed& doc, const Value& v,
                                                        const std::array<Field, N>& fields) {
    std::array<const Value*, N> out{};
    if (!bind_record(doc, v, std::span<const Field>(fields), std::span<const Value*>(out))) return std::nullopt;
    return out;
}

// Reads a bound field into `out` with `read` (a callable from const Value& to std::optional<T>).
// An absent field leaves `out` as it is (the caller's default). False when the value is refused.
template <class T, class Read>
bool read_field(const Value* v, T& out, Read&& read) {
    if (v == nullptr) return true;
    auto r = read(*v);
    if (!r) return false;
    out = std::move(*r);
    return true;
}

// ---- scalar readers ----

// Integer literals only: no sign, no fraction, no exponent, within the type's range.
std::optional<std::uint8_t> read_u8(const Value& v);
std::optional<std::uint32_t> read_u32(const Value& v);
std::optional<std::uint64_t> read_u64(const Value& v);
std::optional<bool> read_bool(const Value& v);
std::optional<std::string> read_string(const Value& v);
// A string in any text form Uuid::parse accepts.
std::optional<Uuid> read_uuid(const Value& v);
// An array of exactly three u8 integers.
std::optional<std::array<std::uint8_t, 3>> read_rgb(const Value& v);

// ---- composite readers ----

// An object with exactly one key and no duplicate: the key and its value.
struct Tagged {
    std::string_view key;
    const Value* value;
};
std::optional<Tagged> read_tagged(const Parsed& doc, const Value& v);

// A plain enumeration: a string holding one variant's exact name, or an object whose only key
// is that name with a null value.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E, std::size_t N>
std::optional<E> read_enum(const Parsed& doc, const Value& v, const std::array<EnumName<E>, N>& names) {
    std::string_view name;
    if (v.is_string()) {
        name = v.get_ref<const std::string&>();
    } else {
        auto t = read_tagged(doc, v);
        if (!t || !t->value->is_null()) return std::nullopt;
        name = t->key;
    }
    for (const auto& n : names)
        if (n.name == name) return n.value;
    return std::nullopt;
}

template <class Read>
using read_result_t = typename std::invoke_result_t<Read&, const Value&>::value_type;

// null means none; anything else is read with `read`.
template <class Read>
std::optional<std::optional<read_result_t<Read>>> read_nullable(const Value& v, Read&& read) {
    using T = read_result_t<Read>;
    if (v.is_null()) return std::optional<T>{};
    auto r = read(v);
    if (!r) return std::nullopt;
    return std::optional<T>{std::move(*r)};
}

// A JSON array whose every element `read` accepts; any refused element refuses the list.
template <class Read>
std::optional<std::vector<read_result_t<Read>>> read_list(const Value& v, Read&& read) {
    if (!v.is_array()) return std::nullopt;
    const auto& items = v.get_ref<const Value::array_t&>();
    std::vector<read_result_t<Read>> out;
    out.reserve(items.size());  // bounded by the parsed text, never by a number in it
    for (const auto& item : items) {
        auto r = read(item);
        if (!r) return std::nullopt;
        out.push_back(std::move(*r));
    }
    return out;
}

}  // namespace platform::strict_json
