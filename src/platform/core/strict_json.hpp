#pragma once
// Strict reading of stored JSON records.
//
// The usual JSON libraries accept a byte-order mark, let the last of two equal keys win, have
// no depth limit and silently wrap numbers. This layer parses with those refused or recorded
// into a compact read-only tree (one allocation per few thousand values, so a document of
// megabytes parses in milliseconds), binds a record's fields by name or by position (the array
// form), and reads values only through checked readers. A record is read through a table that
// gives each key its presence, its member and its reader.
//
// Readers return std::optional (nullopt = refused) and never throw; their failure texts are
// internal, so they carry none.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/core/uuid.hpp"

namespace platform::strict_json {

// Containers nested deeper than this are refused.
inline constexpr std::size_t kMaxDepth = 128;

struct Member;

// One value of a parsed text. Values inside a Parsed refer to its storage and live as long as
// it does. A value made by hand from a string literal refers to the literal.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Boolean) { u_.b = b; }
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Value(I n) {
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Signed;
            u_.i = n;
        } else {
            kind_ = Kind::Unsigned;
            u_.u = n;
        }
    }
    Value(double d) : kind_(Kind::Float) { u_.d = d; }
    template <std::size_t N>
    Value(const char (&literal)[N]) : Value(std::string_view(literal)) {}

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Boolean; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }
    // A non-negative integer literal within 64 bits; "-1" is Signed, "1.0", "1e2" and larger
    // integers are Float.
    bool is_unsigned() const { return kind_ == Kind::Unsigned; }

    // Each of these is meant for a value of its kind only; others give false, 0 or empty.
    bool boolean() const { return kind_ == Kind::Boolean && u_.b; }
    std::uint64_t unsigned_value() const { return kind_ == Kind::Unsigned ? u_.u : 0; }
    std::int64_t signed_value() const { return kind_ == Kind::Signed ? u_.i : 0; }
    double float_value() const { return kind_ == Kind::Float ? u_.d : 0.0; }
    std::string_view string() const {
        return kind_ == Kind::String ? std::string_view(u_.s, size_) : std::string_view();
    }
    std::span<const Value> items() const {
        return kind_ == Kind::Array ? std::span<const Value>(u_.items, size_) : std::span<const Value>();
    }
    std::span<const Member> members() const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const { return kind_ == Kind::Array || kind_ == Kind::Object ? size_ : 0; }

    // An object in which a key occurred twice: only the first value was kept.
    bool has_duplicate_key() const { return duplicate_; }

    // The member named `key` of an object, or nullptr.
    const Value* find(std::string_view key) const;
    // Checked access; throw std::out_of_range when there is no such member or element.
    const Value& at(std::string_view key) const;
    const Value& operator[](std::size_t index) const;

    // Compact JSON text, for diagnostics and tests.
    std::string dump() const;

    friend bool operator==(const Value& a, const Value& b);
    friend std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.dump(); }

private:
    friend class TreeBuilder;
    explicit Value(std::string_view s) : kind_(Kind::String), size_(s.size()) { u_.s = s.data(); }

    Kind kind_ = Kind::Null;
    bool duplicate_ = false;
    std::size_t size_ = 0;
    union {
        bool b;
        std::int64_t i;
        std::uint64_t u;
        double d;
        const char* s;
        const Value* items;
        const Member* members;
    } u_{};
};

struct Member {
    std::string_view key;
    Value value;
};

inline std::span<const Member> Value::members() const {
    return kind_ == Kind::Object ? std::span<const Member>(u_.members, size_) : std::span<const Member>();
}

// A parsed text: its tree and the storage the tree lives in. Move-only; moving keeps every
// value where it is.
class Parsed {
public:
    Parsed() = default;
    Parsed(Parsed&&) = default;
    Parsed& operator=(Parsed&&) = default;
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    const Value& root() const { return root_; }
    // Such an object is refused wherever it is read as a record, an enumeration or a tagged
    // value, and is harmless inside a value that is ignored.
    bool has_duplicate_key(const Value& object) const { return object.has_duplicate_key(); }

private:
    friend class TreeBuilder;
    Value root_;
    std::unique_ptr<char[]> text_;                      // the decoded strings and keys
    std::vector<std::unique_ptr<std::byte[]>> blocks_;  // the containers' elements
};

// Exactly one JSON value, with only ' ', '\t', '\n', '\r' around it. Refuses a byte-order
// mark, text that is not UTF-8, numbers beyond the range of a double, and nesting deeper than
// `max_depth`. A refusal carries an internal description, never meant for users.
Result<Parsed> parse(std::string_view text, std::size_t max_depth = kMaxDepth);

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

// A reader takes the value, or the parsed text and the value (records and enumerations inside
// need the text to tell a duplicate key).
template <class Read>
decltype(auto) invoke_reader(const Read& read, const Parsed& doc, const Value& v) {
    if constexpr (std::is_invocable_v<const Read&, const Parsed&, const Value&>)
        return read(doc, v);
    else
        return read(v);
}

// One line of a record table: the key, its presence, the member it fills and its reader.
template <class R>
class RecordField {
public:
    template <class M, class Read>
    RecordField(std::string_view key, Presence presence, M R::*member, Read read)
        : key_{key, presence}, read_([member, read](const Parsed& doc, const Value& v, R& out) {
              return read_field(&v, out.*member, [&](const Value& e) { return invoke_reader(read, doc, e); });
          }) {
        // A table outlives every read, so a reader that captured one read's locals would
        // keep them; it gets the parsed text as an argument instead.
        static_assert(std::is_empty_v<Read> || std::is_pointer_v<Read>, "a record table's reader captures nothing");
    }

    const Field& key() const { return key_; }
    bool read(const Parsed& doc, const Value& v, R& out) const { return read_(doc, v, out); }

private:
    Field key_;
    std::function<bool(const Parsed&, const Value&, R&)> read_;
};

// The most keys one record table holds, so that read_record binds on the stack.
inline constexpr std::size_t kMaxRecordKeys = 16;

// The keys of a record in field order (the order of the array form), each with its member.
template <class R>
class RecordTable {
public:
    template <std::size_t N>
    RecordTable(const RecordField<R> (&fields)[N]) : fields_(fields, fields + N) {
        static_assert(N <= kMaxRecordKeys, "a longer record needs a larger kMaxRecordKeys");
        keys_.reserve(N);
        for (const auto& f : fields_) keys_.push_back(f.key());
    }

    std::span<const Field> keys() const { return keys_; }
    std::span<const RecordField<R>> fields() const { return fields_; }

private:
    std::vector<RecordField<R>> fields_;
    std::vector<Field> keys_;
};

// Binds `v` to the table's keys as bind_record does, then reads the bound values in key order
// into a default R; an absent key leaves its member's default. nullopt when the binding or
// any value is refused (the first refusal in key order ends the read).
template <class R>
std::optional<R> read_record(const Parsed& doc, const Value& v, const RecordTable<R>& table) {
    const auto fields = table.fields();
    std::array<const Value*, kMaxRecordKeys> storage;
    const std::span<const Value*> bound(storage.data(), fields.size());
    if (!bind_record(doc, v, table.keys(), bound)) return std::nullopt;
    R record{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (bound[i] != nullptr && !fields[i].read(doc, *bound[i], record)) return std::nullopt;
    return record;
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
        name = v.string();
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
    const auto items = v.items();
    std::vector<read_result_t<Read>> out;
    out.reserve(items.size());  // bounded by the parsed text, never by a number in it
    for (const auto& item : items) {
        auto r = read(item);
        if (!r) return std::nullopt;
        out.push_back(std::move(*r));
    }
    return out;
}

// The list and nullable readers over a reader of either form, for a record table's line.
template <auto Read>
auto read_list_of(const Parsed& doc, const Value& v) {
    return read_list(v, [&](const Value& e) { return invoke_reader(Read, doc, e); });
}

template <auto Read>
auto read_nullable_of(const Parsed& doc, const Value& v) {
    return read_nullable(v, [&](const Value& e) { return invoke_reader(Read, doc, e); });
}

}  // namespace platform::strict_json
