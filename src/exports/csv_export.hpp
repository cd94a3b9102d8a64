#pragma once
#include <string>

#include "models/document.hpp"

namespace exports {

// The CSV export of the document: the video source groups (when there are any), one row per
// slot of every video channel, then one section per source kind that has channels, each in
// report order with the slots that carry its channels. Lines are joined by LF with nothing
// after the last one; cells are quoted only where RFC 4180 needs it. Cannot fail.
std::string export_to_csv(const Document& doc);

}  // namespace exports
