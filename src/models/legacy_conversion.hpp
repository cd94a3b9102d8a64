#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "models/document.hpp"
#include "models/routing_configuration.hpp"

// The open configuration made from a legacy document: the record's texts become the header
// (with the given modification time) and the lists are built from its lists. Lists the
// older form does not have come out empty.
Document convert_legacy(RoutingConfiguration record, std::string modified_at);

// The channel number a legacy MADI name carries: every "MADI Ch " removed, what remains
// read as an unsigned 32-bit decimal with an optional leading "+". nullopt when the name
// has no "MADI Ch" or the rest is not such a number.
std::optional<std::uint32_t> legacy_madi_number(std::string_view name);
