#pragma once
// Writing JSON text directly, without building a tree first: string literals and a
// pretty-printer with two-space indentation.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json_writer {

// Appends `s` as a JSON string literal: '"' and '\' escaped, \b \t \n \f \r for those controls,
// \u00xx (lower-case hex) for the other characters below U+0020, everything else as it is.
// False, with nothing appended, when `s` is not UTF-8.
bool append_string(std::string& out, std::string_view s);

// Streams one value as pretty-printed JSON: every element and member on a line of its own,
// indented two spaces per level, "key": value, empty containers as {} and [], no final line
// feed. The caller keeps the nesting well-formed; a member needs key() before its value.
class PrettyWriter {
public:
    explicit PrettyWriter(std::size_t expected_size = 0) { out_.reserve(expected_size); }

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    void key(std::string_view k);

    void string(std::string_view s);
    void number(std::uint64_t n);
    void boolean(bool b) { value_text(b ? "true" : "false"); }
    void null() { value_text("null"); }

    // False once a text was not UTF-8; the output is then incomplete.
    bool ok() const { return error_.empty(); }
    // Why the first text was refused, naming the member it belonged to; empty while ok().
    const std::string& error() const { return error_; }
    std::string take() { return std::move(out_); }

private:
    void before_value();  // the separator and indentation of an array element
    void value_text(std::string_view text) {
        before_value();
        out_.append(text);
    }
    void open(char bracket);
    void close(char bracket);
    void refuse(std::string_view text, bool is_key);
    void new_line(std::size_t level) {
        out_.push_back('\n');
        out_.append(2 * level, ' ');
    }

    struct Level {
        bool array;
        std::size_t count;
    };
    std::string out_;
    std::vector<Level> levels_;
    std::string last_key_;  // only kept as the context of an error
    std::string error_;
};

}  // namespace platform::json_writer
