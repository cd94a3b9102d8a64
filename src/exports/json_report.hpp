#pragma once
#include <chrono>
#include <string>

#include "models/document.hpp"
#include "platform/core/result.hpp"

namespace exports {

// The report's version; its key also marks the file as a report for the configuration loader.
inline constexpr const char* kJsonReportVersion = "3";

// The JSON report of the document, pretty-printed: the groups, every video channel with its
// slots and every source channel, in stored order, with the slots that carry it.
// `generated` is written as "generated_utc". Fails with "JSON serialize error: {reason}"
// when a text of the document is not UTF-8.
platform::Result<std::string> export_to_json(const Document& doc, std::chrono::system_clock::time_point generated);

}  // namespace exports
