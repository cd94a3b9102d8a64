#pragma once
#include <string>
#include <string_view>

namespace exports {

// Standard base64 (RFC 4648 alphabet with "+" and "/"), "=" padding, no line breaks,
// appended to `out`.
void append_base64(std::string& out, std::string_view bytes);
std::string base64_encode(std::string_view bytes);

}  // namespace exports
