#pragma once
#include <cstdint>
#include <string>

// The six kinds of audio channel of a configuration's source inventory. Plain values: a slot
// that holds a source holds its own copy of one of these.

struct MadiChannel {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::string side;  // "L"/"R" in the paired numbering, empty in the sequential one
    bool muted = false;
    std::string description;

    // The own description when not empty, else the generated "MADI 1.05 L".
    std::string effective_description() const;

    friend bool operator==(const MadiChannel&, const MadiChannel&) = default;
};

struct DanteChannel {
    std::uint32_t major = 0;
    std::uint32_t index = 0;
    bool muted = false;
    std::string description;

    friend bool operator==(const DanteChannel&, const DanteChannel&) = default;
};

struct WavesChannel {
    std::uint32_t major = 0;
    std::uint32_t index = 0;
    bool muted = false;
    std::string description;

    friend bool operator==(const WavesChannel&, const WavesChannel&) = default;
};

struct MilanChannel {
    std::uint32_t major = 0;
    std::uint32_t index = 0;
    bool muted = false;
    std::string description;

    friend bool operator==(const MilanChannel&, const MilanChannel&) = default;
};

struct AesChannel {
    std::uint32_t pair = 0;
    std::string side;  // "L" or "R"
    bool muted = false;
    std::string description;

    friend bool operator==(const AesChannel&, const AesChannel&) = default;
};

// A channel that arrives already embedded in a video signal, in numbered groups.
struct EmbeddedChannel {
    std::uint32_t group = 0;
    std::uint32_t index = 0;
    std::uint32_t group_size = 0;
    bool muted = false;
    std::string description;
    std::string group_name;  // empty when the group has no name of its own

    friend bool operator==(const EmbeddedChannel&, const EmbeddedChannel&) = default;
};
