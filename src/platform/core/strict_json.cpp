/*
 * Parses JSON text into a compact tree owned by a Parsed, and provides lookup, dumping, equality
 * and record binding over that tree. parse checks for a byte-order mark and for UTF-8, then
 * TreeBuilder walks the text once with an explicit frame stack instead of recursion. Scalars and
 * members pile up on two scratch vectors, and each closing bracket copies its container's elements
 * into arena blocks held by the Parsed. Decoded strings go into one buffer the size of the text,
 * so each string in the parsed tree is a view into storage the Parsed owns. A repeated key keeps
 * the first value and marks the object, which bind_record and read_tagged then refuse.
 */
#include "platform/core/strict_json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/json_plain_bytes.hpp"
#include "platform/core/json_writer.hpp"
#include "platform/core/utf8.hpp"

namespace platform::strict_json {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Objects with more members than this find duplicate keys through a hash set.
constexpr std::size_t kLinearKeyCheck = 16;

}  // namespace

// Builds the tree in one pass without recursion. Scalars and finished containers collect on
// two scratch stacks; a container that closes moves its elements into a block of the Parsed,
// so every container's elements lie together and nothing is allocated per value.
class TreeBuilder {
public:
    // text_ starts at the beginning of that buffer and scan_string advances it past each decoded
    // string, so the strings lie one after another.
    TreeBuilder(Parsed& out, std::string_view text, std::size_t max_depth)
        : out_(out), begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), max_depth_(max_depth) {
        // Decoded strings are never longer than their source text.
        out_.text_ = std::make_unique<char[]>(text.size() + 1);
        text_ = out_.text_.get();
    }

    // Parses the whole text; false with error() set at the first refusal.
    bool run();
    const std::string& error() const { return error_; }

private:
    // One open container: where its elements begin on the scratch stack and, for an object, the
    // state of the key whose value is being read.
    struct Frame {
        bool object;
        bool duplicate = false;                                      // a key of this object occurred twice
        bool discard_next = false;                                   // the value being read belongs to a repeated key
        std::size_t start;                                           // its first element on the scratch stack
        std::string_view key;                                        // the key of the value being read
        std::unique_ptr<std::unordered_set<std::string_view>> keys;  // for large objects
    };

    // Records the reason with the byte offset of the current position and returns false, so
    // callers can write return fail(...).
    bool fail(const char* why) {
        error_ = std::string(why) + " at byte " + std::to_string(p_ - begin_);
        return false;
    }
    void skip_white_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // run checked only the first letter, so a cut-off word such as "tru" or "nul" is refused here.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return fail("invalid literal");
        p_ += word.size();
        return true;
    }
    bool scan_string(std::string_view& out);
    bool scan_escape(char*& dst);
    bool scan_number(Value& out);
    bool read_key();
    void add(const Value& v);
    Value close();
    void* allocate(std::size_t bytes);

    Parsed& out_;
    const char* begin_;
    const char* p_;
    const char* end_;
    std::size_t max_depth_;
    char* text_;  // where the next decoded string goes
    // Open containers, innermost last; the size is the current depth, compared with max_depth_.
    std::vector<Frame> frames_;
    // Elements of all open arrays that are not yet moved into a block; each frame's start marks
    // where its own begin.
    std::vector<Value> items_;
    std::vector<Member> members_;
    std::byte* block_ = nullptr;  // free space in the newest block
    std::size_t block_left_ = 0;
    // Size of the next shared block: 16 KiB at first, doubling up to 1 MiB.
    std::size_t next_block_ = 16 * 1024;
    std::string error_;
};

// Alternates two phases: reading one value, then handing it to the innermost open container and
// closing each container whose bracket follows. An opening bracket pushes a frame and loops back
// for the first element without producing a value, while an empty container closes at once and
// becomes the value.
bool TreeBuilder::run() {
    skip_white_space();
    for (;;) {
        // A value starts here.
        if (p_ == end_) return fail("unexpected end of text");
        Value v;
        const char c = *p_;
        switch (c) {
            case '{':
            case '[': {
                // With max_depth 2, "[[[]]]" is refused at the third '[' because two frames are
                // already open.
                if (frames_.size() >= max_depth_) return fail("nesting deeper than the limit");
                ++p_;
                const bool object = c == '{';
                // The frame remembers how many elements the scratch stack already holds, so
                // close() takes only the ones that follow.
                frames_.push_back(Frame{object, false, false, object ? members_.size() : items_.size(), {}, nullptr});
                skip_white_space();
                if (p_ < end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    v = close();
                    break;
                }
                // An object's first key is read here, so the top of the loop only ever sees
                // values; anything but '}' or a quote after '{' is refused in read_key.
                if (object && !read_key()) return false;
                continue;
            }
            case '"': {
                std::string_view s;
                if (!scan_string(s)) return false;
                v = Value(s);
                break;
            }
            case 't':
                if (!literal("true")) return false;
                v = Value(true);
                break;
            case 'f':
                if (!literal("false")) return false;
                v = Value(false);
                break;
            // The default-constructed v is already Null, so only the word needs checking.
            case 'n':
                if (!literal("null")) return false;
                break;
            default:
                // A leading '+' or '.' is refused here; scan_number checks the rest of the number
                // grammar.
                if (c != '-' && !is_digit(c)) return fail("unexpected character");
                if (!scan_number(v)) return false;
        }
        // The value is complete: hand it to its container, and close those that end here.
        for (;;) {
            // With no open container the value is the root, and only white space may follow it.
            if (frames_.empty()) {
                out_.root_ = v;
                skip_white_space();
                return p_ == end_ || fail("text after the value");
            }
            add(v);
            skip_white_space();
            if (p_ == end_) return fail("unexpected end of text");
            const bool object = frames_.back().object;
            // After a comma the next value is read by the outer loop; an object's key is read
            // first, which also refuses a trailing comma such as {"a":1,}.
            if (*p_ == ',') {
                ++p_;
                skip_white_space();
                if (object && !read_key()) return false;
                break;
            }
            // A closing bracket of the right kind finishes the container, whose value is handed to
            // its parent in the next round; a mismatch such as "[1}" is refused.
            if (*p_ != (object ? '}' : ']')) return fail("expected ',' or the end of the container");
            ++p_;
            v = close();
        }
    }
}

// Reads a key and its ':', then decides whether the key repeats within the current object. The
// first kLinearKeyCheck kept keys are compared one by one; when a 17th distinct key arrives, all
// keys so far go into a hash set that is used from then on.
bool TreeBuilder::read_key() {
    if (p_ == end_ || *p_ != '"') return fail("expected a key");
    std::string_view key;
    if (!scan_string(key)) return false;
    skip_white_space();
    if (p_ == end_ || *p_ != ':') return fail("expected ':'");
    ++p_;
    skip_white_space();

    Frame& f = frames_.back();
    // Counts kept members only, since the value of a repeated key is never pushed.
    const std::size_t count = members_.size() - f.start;
    bool repeated;
    if (f.keys) {
        repeated = !f.keys->insert(key).second;
    } else {
        repeated = std::any_of(members_.begin() + static_cast<std::ptrdiff_t>(f.start), members_.end(),
                               [&](const Member& m) { return m.key == key; });
        if (!repeated && count + 1 > kLinearKeyCheck) {
            f.keys = std::make_unique<std::unordered_set<std::string_view>>();
            for (std::size_t i = f.start; i < members_.size(); ++i) f.keys->insert(members_[i].key);
            f.keys->insert(key);
        }
    }
    // The first value stays; a later one is still read, then dropped.
    f.duplicate = f.duplicate || repeated;
    // Applies only to the value after this key; the next read_key sets it again.
    f.discard_next = repeated;
    f.key = key;
    return true;
}

// An array keeps every element; an object drops the member of a repeated key, whose value was
// still parsed in full so the rest of the text is checked.
void TreeBuilder::add(const Value& v) {
    Frame& f = frames_.back();
    if (!f.object)
        items_.push_back(v);
    else if (!f.discard_next)
        members_.push_back(Member{f.key, v});
}

// Copies the innermost frame's elements from the scratch stack into arena storage, shrinks the
// stack back to the frame's start, pops the frame and returns a container value that points at the
// copy.
Value TreeBuilder::close() {
    Frame& f = frames_.back();
    Value v;
    if (f.object) {
        const std::size_t n = members_.size() - f.start;
        auto* dst = static_cast<Member*>(allocate(n * sizeof(Member)));
        std::uninitialized_copy(members_.begin() + static_cast<std::ptrdiff_t>(f.start), members_.end(), dst);
        members_.resize(f.start);
        v.kind_ = Value::Kind::Object;
        // The flag travels with the value so that has_duplicate_key can report it later.
        v.duplicate_ = f.duplicate;
        v.size_ = n;
        v.u_.members = dst;
    } else {
        const std::size_t n = items_.size() - f.start;
        auto* dst = static_cast<Value*>(allocate(n * sizeof(Value)));
        std::uninitialized_copy(items_.begin() + static_cast<std::ptrdiff_t>(f.start), items_.end(), dst);
        items_.resize(f.start);
        v.kind_ = Value::Kind::Array;
        v.size_ = n;
        v.u_.items = dst;
    }
    frames_.pop_back();
    return v;
}

// Rounds each request up to a multiple of 8, the alignment asserted above: 20 bytes become 24.
void* TreeBuilder::allocate(std::size_t bytes) {
    static_assert(alignof(Member) <= alignof(std::max_align_t) && alignof(Value) <= 8 && alignof(Member) <= 8);
    bytes = (bytes + 7) & ~std::size_t{7};
    // An empty container gets whatever block_ holds, possibly nullptr; with a size of 0 the
    // accessors never read through it.
    if (bytes == 0) return block_;  // an empty container points nowhere in particular
    if (bytes > block_left_) {
        // A request larger than a quarter of the next block size gets a block of exactly its size,
        // and the current block keeps its free space for later requests: with next_block_ at
        // 16384, 5000 bytes exceed 4096 and get their own block.
        if (bytes > next_block_ / 4) {  // a large container gets a block of its own
            out_.blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
            return out_.blocks_.back().get();
        }
        out_.blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(next_block_));
        block_ = out_.blocks_.back().get();
        block_left_ = next_block_;
        // Otherwise a fresh block replaces the current one, whose leftover space goes unused;
        // sizes run 16 KiB, 32 KiB and so on up to 1 MiB.
        next_block_ = std::min<std::size_t>(next_block_ * 2, 1024 * 1024);
    }
    void* at = block_;
    block_ += bytes;
    block_left_ -= bytes;
    return at;
}

// Decodes the string into text_ as it reads it: each run of bytes the kJsonPlainBytes table
// accepts is copied with one memcpy, and each backslash escape is decoded in place.
bool TreeBuilder::scan_string(std::string_view& out) {
    ++p_;  // the opening quote
    char* const start = text_;
    char* dst = text_;
    for (;;) {
        const char* run = p_;
        while (p_ < end_ && kJsonPlainBytes[static_cast<unsigned char>(*p_)]) ++p_;
        std::memcpy(dst, run, static_cast<std::size_t>(p_ - run));
        dst += p_ - run;
        if (p_ == end_) return fail("unterminated string");
        if (*p_ == '"') {
            ++p_;
            break;
        }
        // Any other byte that stops the run, besides the closing quote and a backslash, is refused
        // as a control character.
        if (*p_ != '\\') return fail("control character in a string");
        ++p_;
        if (!scan_escape(dst)) return false;
    }
    // text_ moves past this string only once it is complete; the result is a view into the
    // Parsed's buffer.
    text_ = dst;
    out = std::string_view(start, static_cast<std::size_t>(dst - start));
    return true;
}

bool TreeBuilder::scan_escape(char*& dst) {
    if (p_ == end_) return fail("unterminated string");
    switch (*p_++) {
        case '"': *dst++ = '"'; return true;
        case '\\': *dst++ = '\\'; return true;
        case '/': *dst++ = '/'; return true;
        case 'b': *dst++ = '\b'; return true;
        case 'f': *dst++ = '\f'; return true;
        case 'n': *dst++ = '\n'; return true;
        case 'r': *dst++ = '\r'; return true;
        case 't': *dst++ = '\t'; return true;
        case 'u': break;
        default: return fail("invalid escape");
    }
    auto hex4 = [&](std::uint32_t& cp) {
        // Four characters must remain before any is read.
        if (end_ - p_ < 4) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex_digit(*p_++);
            if (h < 0) return false;
            cp = cp * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    };
    std::uint32_t cp;
    if (!hex4(cp)) return fail("invalid \\u escape");
    // A low surrogate is accepted only right after a high one, which is handled below.
    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        std::uint32_t low;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("lone high surrogate");
        p_ += 2;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("lone high surrogate");
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    dst = platform::encode_utf8(cp, dst);
    return true;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?  An integer literal within 64 bits is Unsigned
// (no sign) or Signed (with one); anything else is a double, refused when out of its range.
bool TreeBuilder::scan_number(Value& out) {
    // start keeps the sign, so from_chars can read the whole literal later.
    const char* const start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
    const char* const digits = p_;
    // A leading zero ends the integer part, so "01" reads as 0 and the stray 1 is refused by the
    // caller.
    if (*p_ == '0')
        ++p_;
    else
        while (p_ < end_ && is_digit(*p_)) ++p_;
    const char* const digits_end = p_;
    bool integer = true;
    const char* fraction = nullptr;
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        fraction = p_;
        if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
        while (p_ < end_ && is_digit(*p_)) ++p_;
        integer = false;
    }
    const char* const fraction_end = p_;
    long long exponent = 0;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        bool minus = false;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
        if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
        // The exponent is clamped at 10^9, so a long run of digits cannot overflow, and such a
        // value is far outside a double either way.
        for (; p_ < end_ && is_digit(*p_); ++p_) exponent = std::min(exponent * 10 + (*p_ - '0'), 1'000'000'000LL);
        if (minus) exponent = -exponent;
        integer = false;
    }

    if (integer) {
        std::uint64_t magnitude = 0;
        bool fits = true;
        // Accumulates while magnitude*10+digit stays within 2^64-1; 18446744073709551616 (2^64)
        // does not fit and goes on to the double path.
        for (const char* d = digits; d < digits_end && fits; ++d) {
            const auto digit = static_cast<std::uint64_t>(*d - '0');
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                fits = false;
            else
                magnitude = magnitude * 10 + digit;
        }
        if (fits && !negative) {
            out = Value(magnitude);
            return true;
        }
        // A negative magnitude up to 2^63 fits a Signed, and 0 - magnitude in unsigned arithmetic
        // converts to it: -9223372036854775808 becomes the smallest int64. "-0" becomes Signed 0.
        if (fits && magnitude <= std::uint64_t{1} << 63) {
            out = Value(static_cast<std::int64_t>(0 - magnitude));
            return true;
        }
    }

    // Fractions, exponents and integers beyond 64 bits are read by from_chars over the whole
    // literal, sign included.
    double d = 0;
    const auto r = std::from_chars(start, p_, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the first is refused, the second is zero. The
        // power of ten of the first significant digit tells which.
        long long power = 0;
        bool found = false;
        for (const char* q = digits; q < digits_end && !found; ++q)
            if (*q != '0') {
                // For the integer part "120" the first significant digit stands at power 2.
                power = digits_end - q - 1;
                found = true;
            }
        if (!found && fraction != nullptr)
            for (const char* q = fraction; q < fraction_end && !found; ++q)
                if (*q != '0') {
                    // In the fraction the power is negative: "0.005" gives -3.
                    power = -(q - fraction + 1);
                    found = true;
                }
        // The value is near 10^(power+exponent), so a positive sum means it was too large: "1e400"
        // is refused, while "1e-400" becomes zero.
        if (found && power + exponent > 0) return fail("number beyond the range of a double");
        // A zero from underflow keeps the literal's sign.
        d = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != p_) {
        return fail("invalid number");
    }
    out = Value(d);
    return true;
}

// Exceptions thrown while building, such as a failed allocation, become a failed Result carrying
// their text.
Result<Parsed> parse(std::string_view text, std::size_t max_depth) {
    auto fail = [](std::string why) -> Result<Parsed> { return make_error(std::move(why)); };
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return fail("byte-order mark");
    if (!is_valid_utf8(text)) return fail("not UTF-8");
    try {
        // The builder fills this Parsed directly; returning it moves the owning pointers, so the
        // strings and blocks stay where the tree's views point.
        Parsed parsed;
        TreeBuilder builder(parsed, text, max_depth);
        if (!builder.run()) return fail(builder.error());
        return parsed;
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unexpected failure");
    }
}

// ---- Value ----

const Value* Value::find(std::string_view key) const {
    // A linear search in member order; only the first value of a repeated key was kept, so a key
    // matches at most one member.
    for (const auto& m : members())
        if (m.key == key) return &m.value;
    return nullptr;
}

const Value& Value::at(std::string_view key) const {
    const Value* v = find(key);
    if (v == nullptr) throw std::out_of_range("no member " + std::string(key));
    return *v;
}

// On a value that is not an array, items() is empty, so every index throws.
const Value& Value::operator[](std::size_t index) const {
    const auto list = items();
    if (index >= list.size()) throw std::out_of_range("no element " + std::to_string(index));
    return list[index];
}

namespace {

// The shortest digits that read back as `d`, laid out as printf's %g would with 17 digits:
// plain up to 15 integer digits, a leading "0.000" down to 1e-4, else d.ddde+XX.
void append_double(std::string& out, double d) {
    // Zero is written directly, keeping the sign of -0.0.
    if (d == 0) {
        out += std::signbit(d) ? "-0.0" : "0.0";
        return;
    }
    char buf[32];
    // Scientific to_chars gives the shortest digits that read back exactly: 1234.5 becomes
    // "1.2345e+03".
    const char* end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific).ptr;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits(text.substr(0, e));
    // digits now holds the significant digits alone, "12345" in that example.
    if (digits.size() > 1) digits.erase(1, 1);  // the decimal point
    int exponent = 0;
    // Skips the 'e' and a '+', but leaves a '-' for from_chars to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    const int k = static_cast<int>(digits.size());
    // 1.2345e+03 has exponent 3, so n is 4 digits before the point.
    const int n = exponent + 1;  // d = 0.digits * 10^n
    // All digits lie before the point: 1e5 (digits "1", n 6) gives "100000.0".
    if (k <= n && n <= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // Anything else is scientific with at least two exponent digits: 1e20 gives "1e+20",
        // 1.5e-7 gives "1.5e-07".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        const int magnitude = std::abs(n - 1);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
}

// Writes compact JSON recursively; objects list their kept members in text order, without the
// dropped duplicates.
void dump_to(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: out += "null"; return;
        case Value::Kind::Boolean: out += v.boolean() ? "true" : "false"; return;
        case Value::Kind::String:
            // When append_string reports failure, a placeholder string is written instead, so the
            // output stays valid JSON.
            if (!json_writer::append_string(out, v.string())) out += "\"(not UTF-8)\"";
            return;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ',';
                first = false;
                dump_to(out, item);
            }
            out += ']';
            return;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& m : v.members()) {
                if (!first) out += ',';
                first = false;
                json_writer::append_string(out, m.key);
                out += ':';
                dump_to(out, m.value);
            }
            out += '}';
            return;
        }
        // The three number kinds fall through to the code below.
        default: break;
    }
    // Numbers.
    char buf[32];
    if (v.kind() == Value::Kind::Unsigned) {
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v.unsigned_value()).ptr);
    } else if (v.kind() == Value::Kind::Signed) {
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v.signed_value()).ptr);
    } else {
        append_double(out, v.float_value());
    }
}

}  // namespace

std::string Value::dump() const {
    std::string out;
    dump_to(out, *this);
    return out;
}

// Numbers compare by value across kinds: if either side is a Float both compare as doubles, so 1
// equals 1.0; Signed against Unsigned is equal only for a non-negative signed value of the same
// magnitude. Other kinds must match exactly.
bool operator==(const Value& a, const Value& b) {
    using K = Value::Kind;
    auto is_number = [](K k) { return k == K::Signed || k == K::Unsigned || k == K::Float; };
    if (is_number(a.kind_) && is_number(b.kind_)) {
        if (a.kind_ == K::Float || b.kind_ == K::Float) {
            auto as_double = [](const Value& v) {
                return v.kind_ == K::Float    ? v.u_.d
                       : v.kind_ == K::Signed ? static_cast<double>(v.u_.i)
                                              : static_cast<double>(v.u_.u);
            };
            return as_double(a) == as_double(b);
        }
        // For the same integer kind, comparing the raw 64 bits gives the same answer for Signed
        // and Unsigned.
        if (a.kind_ == b.kind_) return a.u_.u == b.u_.u;
        const Value& s = a.kind_ == K::Signed ? a : b;
        const Value& u = a.kind_ == K::Signed ? b : a;
        return s.u_.i >= 0 && static_cast<std::uint64_t>(s.u_.i) == u.u_.u;
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case K::Null: return true;
        case K::Boolean: return a.u_.b == b.u_.b;
        case K::String: return a.string() == b.string();
        // Arrays must match in length and element by element.
        case K::Array: return std::equal(a.items().begin(), a.items().end(), b.items().begin(), b.items().end());
        // Objects match when their sizes agree and each key of a finds an equal value in b, in any
        // order; the duplicate flag is not compared.
        case K::Object:
            if (a.size_ != b.size_) return false;
            for (const auto& m : a.members()) {
                const Value* other = b.find(m.key);
                if (other == nullptr || !(*other == m.value)) return false;
            }
            return true;
        default: return false;
    }
}

// ---- records and readers ----

bool bind_record(const Parsed& doc, const Value& v, std::span<const Field> fields, std::span<const Value*> out) {
    // Each slot starts absent, so an optional field that is not found reads as nullptr.
    for (auto& o : out) o = nullptr;
    if (v.is_object()) {
        if (doc.has_duplicate_key(v)) return false;
        const auto members = v.members();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Written documents keep the field order, so the member at the field's own
            // position is tried first.
            const Value* found =
                i < members.size() && members[i].key == fields[i].key ? &members[i].value : v.find(fields[i].key);
            if (found != nullptr)
                out[i] = found;
            else if (fields[i].presence == Presence::Required)
                return false;
        }
        return true;
    }
    // Array form: value i fills field i. More values than fields refuses, and a missing tail is
    // allowed only for Defaulted fields: with fields Required then Defaulted, [x] binds and []
    // does not.
    if (v.is_array()) {
        const auto items = v.items();
        if (items.size() > fields.size()) return false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i < items.size())
                out[i] = &items[i];
            else if (fields[i].presence != Presence::Defaulted)
                return false;
        }
        return true;
    }
    // Any other kind of value refuses the record.
    return false;
}

namespace {

// Only Unsigned values qualify, so "-1", "1.0" and "1e2" are refused even where the number would
// fit.
std::optional<std::uint64_t> read_unsigned(const Value& v, std::uint64_t max) {
    if (!v.is_unsigned() || v.unsigned_value() > max) return std::nullopt;
    return v.unsigned_value();
}

}  // namespace

std::optional<std::uint8_t> read_u8(const Value& v) {
    // 255 is accepted and 256 refused.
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
    if (!v.is_boolean()) return std::nullopt;
    return v.boolean();
}

std::optional<std::string> read_string(const Value& v) {
    if (!v.is_string()) return std::nullopt;
    return std::string(v.string());
}

std::optional<Uuid> read_uuid(const Value& v) {
    if (!v.is_string()) return std::nullopt;
    return Uuid::parse(v.string());
}

std::optional<std::array<std::uint8_t, 3>> read_rgb(const Value& v) {
    // Three elements, each within 0 to 255: [255, 128, 0] is accepted, [256, 0, 0] and [1, 2] are
    // not.
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    std::array<std::uint8_t, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto c = read_u8(v.items()[i]);
        if (!c) return std::nullopt;
        out[i] = *c;
    }
    return out;
}

std::optional<Tagged> read_tagged(const Parsed& doc, const Value& v) {
    // The key and value pointer returned refer into doc's storage and are valid only while it
    // lives.
    if (!v.is_object() || v.size() != 1 || doc.has_duplicate_key(v)) return std::nullopt;
    const Member& m = v.members()[0];
    return Tagged{m.key, &m.value};
}

}  // namespace platform::strict_json
