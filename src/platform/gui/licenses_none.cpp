#include "platform/gui/licenses.hpp"

// The link probe's stand-in: the probe only exists to learn the program's link closure.
namespace resources {

std::string_view licenses_text() { return {}; }

}  // namespace resources
