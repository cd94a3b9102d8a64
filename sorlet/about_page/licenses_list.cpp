/*
 * Turns the embedded licences text into entries of package and licence line, read in pairs after
 * the fixed header. Every view points into the given text, which must outlive the entries.
 */
#include "sorlet/about_page/licenses_list.hpp"

namespace sorlet::about_page {
namespace {

constexpr std::size_t kHeaderLines = 5;

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        bool last = end == std::string_view::npos;
        std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
        // Both "\n" and "\r\n" ends are accepted. A text ending in a newline yields no empty last
        // line, and an empty text yields no lines.
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (last) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<LicenseEntry> parse_licenses(std::string_view text) {
    std::vector<std::string_view> lines = split_lines(text);
    std::vector<LicenseEntry> entries;
    std::size_t i = kHeaderLines;
    while (i < lines.size()) {
        std::string_view line = lines[i++];
        if (line.empty()) continue;
        if (line.size() >= 8 && line.substr(0, 8) == "License:") continue;
        // For example, with only "pkg 1.0" left after the header, no entry is made for it.
        if (i >= lines.size()) break;  // a package line with nothing after it
        entries.push_back({line, lines[i++]});
    }
    return entries;
}

}  // namespace sorlet::about_page
