#pragma once
#include <string>
#include <string_view>

#include "platform/core/desktop.hpp"

namespace exports {

// A failed export as every export command reports it: the line on standard error, then the
// modal "Export Error" box at error level with `text`.
void report_export_error(platform::Console& console, platform::Dialogs& dialogs, std::string_view line,
                         const std::string& text);

}  // namespace exports
