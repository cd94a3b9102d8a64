/*
 * Trims Unicode White_Space code points from both ends of UTF-8 text and returns a view into the
 * caller's buffer. The front scan takes each sequence length from its lead byte and decodes it.
 * The back scan steps back over at most three continuation bytes to find a lead byte. Either scan
 * stops at the first sequence that is malformed, truncated or not white space, so such bytes stay
 * in the result.
 */
#include "platform/core/white_space.hpp"

#include <cstdint>

namespace platform {
namespace {

// Decodes the well-formed UTF-8 sequence of `len` bytes at `p`; 0xFFFFFFFF when it is not one.
char32_t decode(const unsigned char* p, std::size_t len) {
    constexpr char32_t bad = 0xFFFFFFFF;
    if (len == 1) return p[0] < 0x80 ? p[0] : bad;
    const unsigned char lead_mask = len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07;
    const unsigned char lead_tag = len == 2 ? 0xC0 : len == 3 ? 0xE0 : 0xF0;
    // The lead byte must carry the tag for its length. Example: for length 3, the mask 0x0F leaves
    // a required top nibble of 0xE0.
    if ((p[0] & static_cast<unsigned char>(~lead_mask)) != lead_tag) return bad;
    char32_t c = p[0] & lead_mask;
    for (std::size_t i = 1; i < len; ++i) {
        // Every byte after the lead must have the 10xxxxxx form.
        if ((p[i] & 0xC0) != 0x80) return bad;
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c;
}

std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

bool is_unicode_white_space(char32_t c) {
    // 0x09 to 0x0D are tab, line feed, vertical tab, form feed and carriage return.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        const std::size_t len = sequence_length(bytes[begin]);
        // A sequence cut off by the end of the text is not trimmed.
        if (len == 0 || begin + len > end || !is_unicode_white_space(decode(bytes + begin, len))) break;
        begin += len;
    }
    while (end > begin) {
        // Step back over continuation bytes to the lead byte of the last sequence.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80) --start;
        const std::size_t len = end - start;
        // A lead length that differs from the bytes stepped over means the tail is not one whole
        // sequence, so trimming stops there.
        if (sequence_length(bytes[start]) != len || !is_unicode_white_space(decode(bytes + start, len))) break;
        end = start;
    }
    // The result shares storage with `text` and is valid only while that buffer lives.
    return text.substr(begin, end - begin);
}

}  // namespace platform
