#pragma once
// The decoder needs no GUI and lives with the core; this name stays for existing includes.
#include "platform/core/image.hpp"
