#include "platform/core/strict_json.hpp"

#include <limits>

#include "platform/core/utf8.hpp"

namespace platform::strict_json {

bool Parsed::has_duplicate_key(const Value& object) const {
    const auto* obj = object.get_ptr<const Value::object_t*>();
    return obj != nullptr && duplicates_.count(obj) != 0;
}

// Builds the tree from nlohmann's SAX events: limits the depth, and records duplicate keys
// instead of letting the last one win.
class DomBuilder {
public:
    DomBuilder(Parsed& out, std::size_t max_depth) : out_(out), max_depth_(max_depth) {}

    bool null() { return insert(Value(nullptr)) != nullptr; }
    bool boolean(bool b) { return insert(Value(b)) != nullptr; }
    bool number_integer(Value::number_integer_t n) { return insert(Value(n)) != nullptr; }
    bool number_unsigned(Value::number_unsigned_t n) { return insert(Value(n)) != nullptr; }
    bool number_float(Value::number_float_t n, const std::string&) { return insert(Value(n)) != nullptr; }
    bool string(std::string& s) { return insert(Value(std::move(s))) != nullptr; }
    bool binary(Value::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        auto* obj = stack_.back()->get_ptr<Value::object_t*>();
        auto [it, inserted] = obj->try_emplace(std::move(k));
        if (inserted) {
            slot_ = &it->second;
        } else {
            // The first value stays; the later one goes to a sink that lives until the parse
            // ends, so no address recorded as a duplicate is reused by a later object.
            out_.duplicates_.insert(obj);
            discarded_.push_back(std::make_unique<Value>());
            slot_ = discarded_.back().get();
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error_.empty()) error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    // Places a value where the parser stands: the root, the end of the open array, or the
    // slot of the key just read.
    Value* insert(Value v) {
        if (stack_.empty()) {
            out_.root_ = std::move(v);
            return &out_.root_;
        }
        Value* top = stack_.back();
        if (top->is_array()) {
            auto& arr = top->get_ref<Value::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    bool open(Value container) {
        if (stack_.size() >= max_depth_) {
            error_ = "nesting deeper than the limit";
            return false;
        }
        stack_.push_back(insert(std::move(container)));
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    Parsed& out_;
    std::size_t max_depth_;
    std::vector<Value*> stack_;  // open containers; only the innermost grows, so these stay valid
    Value* slot_ = nullptr;
    std::vector<std::unique_ptr<Value>> discarded_;
    std::string error_;
};

std::optional<Parsed> parse(std::string_view text, std::string* error, std::size_t max_depth) {
    auto fail = [&](std::string why) -> std::optional<Parsed> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return fail("byte-order mark");
    if (!is_valid_utf8(text)) return fail("not UTF-8");
    try {
        Parsed parsed;
        DomBuilder builder(parsed, max_depth);
        const bool ok = Value::sax_parse(text.data(), text.data() + text.size(), &builder,
                                         Value::input_format_t::json, /*strict=*/true);
        if (!ok) return fail(builder.error().empty() ? "not well-formed JSON" : builder.error());
        return parsed;
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unexpected failure");
    }
}

bool bind_record(const Parsed& doc, const Value& v, std::span<const Field> fields, std::span<const Value*> out) {
    for (auto& o : out) o = nullptr;
    if (v.is_object()) {
        if (doc.has_duplicate_key(v)) return false;
        const auto& obj = v.get_ref<const Value::object_t&>();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto it = obj.find(fields[i].key);
            if (it != obj.end())
                out[i] = &it->second;
            else if (fields[i].presence == Presence::Required)
                return false;
        }
        return true;
    }
    if (v.is_array()) {
        const auto& arr = v.get_ref<const Value::array_t&>();
        if (arr.size() > fields.size()) return false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i < arr.size())
                out[i] = &arr[i];
            else if (fields[i].presence != Presence::Defaulted)
                return false;
        }
        return true;
    }
    return false;
}

namespace {

std::optional<std::uint64_t> read_unsigned(const Value& v, std::uint64_t max) {
    // Non-negative integer literals are the only "unsigned" numbers; "-1" is a signed integer,
    // "1.0", "1e2" and integers beyond 64 bits are floating point.
    const auto* n = v.get_ptr<const Value::number_unsigned_t*>();
    if (n == nullptr || *n > max) return std::nullopt;
    return *n;
}

}  // namespace

std::optional<std::uint8_t> read_u8(const Value& v) {
    auto n = read_unsigned(v, std::numeric_limits<std::uint8_t>::max());
    if (!n) return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

std::optional<std::uint32_t> read_u32(const Value& v) {
    auto n = read_unsigned(v, std::numeric_limits<std::uint32_t>::max());
    if (!n) return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

std::optional<std::uint64_t> read_u64(const Value& v) {
    return read_unsigned(v, std::numeric_limits<std::uint64_t>::max());
}

std::optional<bool> read_bool(const Value& v) {
    const auto* b = v.get_ptr<const Value::boolean_t*>();
    if (b == nullptr) return std::nullopt;
    return *b;
}

std::optional<std::string> read_string(const Value& v) {
    const auto* s = v.get_ptr<const Value::string_t*>();
    if (s == nullptr) return std::nullopt;
    return *s;
}

std::optional<Uuid> read_uuid(const Value& v) {
    const auto* s = v.get_ptr<const Value::string_t*>();
    if (s == nullptr) return std::nullopt;
    return Uuid::parse(*s);
}

std::optional<std::array<std::uint8_t, 3>> read_rgb(const Value& v) {
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    std::array<std::uint8_t, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto c = read_u8(v[i]);
        if (!c) return std::nullopt;
        out[i] = *c;
    }
    return out;
}

std::optional<Tagged> read_tagged(const Parsed& doc, const Value& v) {
    if (!v.is_object() || v.size() != 1 || doc.has_duplicate_key(v)) return std::nullopt;
    const auto& [key, value] = *v.get_ref<const Value::object_t&>().begin();
    return Tagged{key, &value};
}

}  // namespace platform::strict_json
