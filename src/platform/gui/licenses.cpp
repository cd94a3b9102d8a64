/*
 * Hands out the licence text built into the program as a view of its linked bytes.
 */
#include "platform/gui/licenses.hpp"

extern "C" const char res_licenses_text[];
extern "C" const std::size_t res_licenses_text_size;

namespace resources {

std::string_view licenses_text() { return std::string_view(res_licenses_text, res_licenses_text_size); }

}  // namespace resources
