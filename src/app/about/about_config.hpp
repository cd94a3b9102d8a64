#pragma once
#include "sorlet/about_page/about_page.hpp"

namespace app::about {

// This program's content for the About and licences windows; a new value on every call.
sorlet::about_page::AboutPageConfig about_config();

}  // namespace app::about
