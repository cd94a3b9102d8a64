#include "platform/core/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Length of the valid sequence starting at i, or 0 when it is not one. Follows the
// table of well-formed byte sequences, so overlongs and surrogates are refused.
size_t valid_sequence_length(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    const size_t left = s.size() - i;
    auto cont = [&](size_t k, std::uint8_t lo = 0x80, std::uint8_t hi = 0xBF) {
        return k < s.size() && b(k) >= lo && b(k) <= hi;
    };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        std::uint8_t lo = c == 0xE0 ? 0xA0 : 0x80;
        std::uint8_t hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        std::uint8_t lo = c == 0xF0 ? 0x90 : 0x80;
        std::uint8_t hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// How many bytes a broken sequence at i spans: its lead and the continuation bytes
// that could still have belonged to it (one U+FFFD per maximal bad prefix).
size_t invalid_span(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    size_t need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        need = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    size_t n = 1;
    for (size_t k = 0; k < need && i + n < s.size(); ++k) {
        std::uint8_t x = b(i + n);
        if (k == 0 ? (x < lo || x > hi) : (x < 0x80 || x > 0xBF)) break;
        ++n;
    }
    return n;
}

}  // namespace

size_t valid_utf8_prefix(std::string_view bytes) {
    // Documents are nearly all ASCII: eight bytes without a high bit are skipped at once.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (size_t i = 0; i < bytes.size();) {
        if (bytes.size() - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        size_t n = valid_sequence_length(bytes, i);
        if (n == 0) return i;
        i += n;
    }
    return bytes.size();
}

bool is_valid_utf8(std::string_view bytes) { return valid_utf8_prefix(bytes) == bytes.size(); }

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t n = valid_sequence_length(bytes, i);
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            i += invalid_span(bytes, i);
        }
    }
    return out;
}

}  // namespace platform
