/*
 * Writes JSON text as it goes. append_string checks the whole text first, then copies runs of
 * plain bytes and escapes the rest. PrettyWriter keeps one Level per open container: whether it is
 * an array, and how many items it holds. That count places the commas and line breaks. A member's
 * value follows its key on the same line, while each array element starts a line of its own. The
 * first refused text records an error; writing goes on, but ok() turns false.
 */
#include "platform/core/json_writer.hpp"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "platform/core/json_plain_bytes.hpp"
#include "platform/core/utf8.hpp"

namespace platform::json_writer {

bool append_string(std::string& out, std::string_view s) {
    // The check comes before the opening quote, so a refusal leaves `out` unchanged.
    if (!is_valid_utf8(s)) return false;
    out.push_back('"');
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end) {
        const char* run = p;
        while (p < end && kJsonPlainBytes[static_cast<unsigned char>(*p)]) ++p;
        out.append(run, p);
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p++);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\t': out.append("\\t"); break;
            case '\n': out.append("\\n"); break;
            case '\f': out.append("\\f"); break;
            case '\r': out.append("\\r"); break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out.push_back('"');
    return true;
}

void PrettyWriter::key(std::string_view k) {
    Level& level = levels_.back();
    // The post-increment means the first member gets no comma.
    if (level.count++ > 0) out_.push_back(',');
    new_line(levels_.size());
    // On a refused key, the ": " is still appended, so the shape stays regular while ok() is
    // false.
    if (!append_string(out_, k)) refuse(k, true);
    out_.append(": ");
    if (error_.empty()) last_key_.assign(k);
}

void PrettyWriter::string(std::string_view s) {
    before_value();
    if (!append_string(out_, s)) refuse(s, false);
}

void PrettyWriter::refuse(std::string_view text, bool is_key) {
    if (!error_.empty()) return;
    // The text was found invalid, so the prefix stops before its end and `text[at]` is the first
    // bad byte.
    const std::size_t at = valid_utf8_prefix(text);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (is_key)
        error_ = fmt::format("invalid UTF-8 byte 0x{:02X} at position {} of a key", byte, at);
    else if (last_key_.empty())
        error_ = fmt::format("invalid UTF-8 byte 0x{:02X} at position {} of a text", byte, at);
    else
        error_ = fmt::format("invalid UTF-8 byte 0x{:02X} at position {} of a \"{}\" text", byte, at, last_key_);
}

void PrettyWriter::number(std::uint64_t n) {
    before_value();
    // Twenty characters hold the largest uint64 value, 18446744073709551615.
    char digits[20];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    out_.append(digits, r.ptr);
}

void PrettyWriter::before_value() {
    if (levels_.empty() || !levels_.back().array) return;  // the root, or a member after its key
    if (levels_.back().count++ > 0) out_.push_back(',');
    new_line(levels_.size());
}

void PrettyWriter::open(char bracket) {
    before_value();
    out_.push_back(bracket);
    levels_.push_back(Level{bracket == '[', 0});
}

void PrettyWriter::close(char bracket) {
    // A container with no items closes right after its opening bracket, as {} or [].
    const bool empty = levels_.back().count == 0;
    levels_.pop_back();
    // The closing bracket is indented at the enclosing level, one step left of the items.
    if (!empty) new_line(levels_.size());
    out_.push_back(bracket);
}

}  // namespace platform::json_writer
