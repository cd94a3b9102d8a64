#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit identifier. Always written lower-case and hyphenated (8-4-4-4-12).
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    // A fresh random (version 4) identifier.
    static Uuid new_v4();

    // Accepts the hyphenated form, 32 digits without hyphens, the hyphenated form in braces,
    // and "urn:uuid:" followed by the hyphenated form; digits of either case. Nothing else
    // (no white space, no other placement of hyphens).
    static std::optional<Uuid> parse(std::string_view text);

    std::string to_string() const;
    bool is_nil() const;

    friend auto operator<=>(const Uuid&, const Uuid&) = default;
    friend bool operator==(const Uuid&, const Uuid&) = default;
};

}  // namespace platform

template <>
struct std::hash<platform::Uuid> {
    std::size_t operator()(const platform::Uuid& id) const noexcept {
        std::uint64_t a = 0, b = 0;
        for (int i = 0; i < 8; ++i) a = (a << 8) | id.bytes[i];
        for (int i = 8; i < 16; ++i) b = (b << 8) | id.bytes[i];
        return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};
