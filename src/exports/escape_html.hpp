#pragma once
#include <string>
#include <string_view>

namespace exports {

// User text as HTML text: & < > " ' become &amp; &lt; &gt; &quot; &#39;. Everything else,
// bytes above 0x7F included, passes as it is.
std::string escape_html(std::string_view text);

// The same, appended to `out`: the report writers build one buffer.
void append_escaped_html(std::string& out, std::string_view text);

}  // namespace exports
