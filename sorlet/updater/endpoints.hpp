#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sorlet::updater {

// The texts that parse as absolute URLs, in their order, each in the URL parser's
// normalised form; the others are dropped without a word.
std::vector<std::string> parse_endpoints(const std::vector<std::string>& texts);

// Whether the text is an absolute URL with the scheme "https".
bool is_https_url(const std::string& text);

// The values the feed URL's placeholders stand for.
struct PlaceholderValues {
    std::string current_version;
    std::string target;  // "{os}-{arch}"
    std::string arch;
};

// The target system's values: the platform key "linux-x86_64" and the processor "x86_64".
PlaceholderValues target_placeholders(std::string current_version);

// "{{current_version}}", "{{target}}" and "{{arch}}" replaced, also where a URL parser has
// percent-encoded their braces ("%7B%7B...%7D%7D", either case).
std::string fill_placeholders(std::string_view url, const PlaceholderValues& values);

}  // namespace sorlet::updater
