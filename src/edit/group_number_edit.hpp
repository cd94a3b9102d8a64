#pragma once
#include <cstdint>
#include <string>

// The editor's group-number edit in progress: source kind, the group's number, typed text.
struct GroupNumberEdit {
    std::string source_kind;
    std::uint32_t number = 0;
    std::string text;

    friend bool operator==(const GroupNumberEdit&, const GroupNumberEdit&) = default;
};
