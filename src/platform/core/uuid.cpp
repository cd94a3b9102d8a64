/*
 * Generates, parses and prints 16-byte identifiers held in Uuid::bytes. parse accepts the braced
 * and "urn:uuid:" forms by stripping the wrapper, then parse_digits fills the bytes two hex digits
 * at a time. to_string writes lower-case digits with hyphens before bytes 4, 6, 8 and 10, and that
 * output is the 36-character form parse accepts. new_v4 fills the bytes from getrandom, or from a
 * per-thread mt19937_64 if getrandom fails, then sets the version and variant bits.
 */
#include "platform/core/uuid.hpp"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace platform {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits, skipping hyphens exactly at the positions of the 8-4-4-4-12 form when
// `hyphenated` is set.
std::optional<Uuid> parse_digits(std::string_view text, bool hyphenated) {
    // 36 is 32 digits plus 4 hyphens.
    if (text.size() != (hyphenated ? 36u : 32u)) return std::nullopt;
    Uuid id;
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = hex_value(text[i]);
        if (v < 0) return std::nullopt;
        // Bytes start at zero, so digits "a" then "b" give 0x0a and then 0xab.
        id.bytes[digit / 2] = static_cast<std::uint8_t>((id.bytes[digit / 2] << 4) | v);
        ++digit;
    }
    return id;
}

void fill_random(std::array<std::uint8_t, 16>& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        // getrandom may return fewer bytes than asked, so the loop continues at the offset
        // reached. EINTR is retried and any other error ends the loop.
        const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got == bytes.size()) return;
    // getrandom is missing (very old kernel or a sandbox): fall back to the library's source.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(engine());
}

}  // namespace

Uuid Uuid::new_v4() {
    Uuid id;
    fill_random(id.bytes);
    // The high nibble of byte 6 becomes 4, the version.
    id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become 10, the variant.
    id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    constexpr std::string_view urn = "urn:uuid:";
    if (text.size() == 36) return parse_digits(text, true);
    if (text.size() == 32) return parse_digits(text, false);
    // The 36 characters between the braces must be the hyphenated form.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') return parse_digits(text.substr(1, 36), true);
    if (text.size() == urn.size() + 36 && text.substr(0, urn.size()) == urn)
        return parse_digits(text.substr(urn.size()), true);
    return std::nullopt;
}

std::string Uuid::to_string() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

bool Uuid::is_nil() const {
    for (auto b : bytes)
        if (b != 0) return false;
    return true;
}

}  // namespace platform
