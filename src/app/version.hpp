#pragma once

// The program's version text, shown in the status bar and compared by the updater.
inline constexpr const char* kProgramVersion = "1.0.39";
