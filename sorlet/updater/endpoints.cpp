/*
 * Works on feed URLs with libcurl's URL parser. It keeps the texts that parse as absolute URLs, in
 * normalised form, and tells whether a URL's scheme is https. It also fills the feed URL's
 * placeholders with this target's values, whether their braces are literal or percent-encoded.
 */
#include "sorlet/updater/endpoints.hpp"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <memory>
#include <optional>

namespace sorlet::updater {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> normalised_url(const std::string& text) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // Returns nullopt when the parser handle cannot be made, as when the text is not an absolute
    // URL.
    if (!url) return std::nullopt;
    // Without a default scheme only absolute URLs are accepted; a scheme curl does not
    // know is still a URL (the fetch refuses it later with its name).
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    char* out = nullptr;
    // The output string is allocated by curl, so it is copied and then released with curl_free.
    if (curl_url_get(url.get(), CURLUPART_URL, &out, 0) != CURLUE_OK || out == nullptr) return std::nullopt;
    std::string s(out);
    curl_free(out);
    return s;
}

// Case-insensitive match of an ASCII needle at `pos`.
bool matches_at(std::string_view hay, std::size_t pos, std::string_view needle) {
    // Needs pos <= hay.size(), or the unsigned difference wraps. In fill_placeholders, i < size
    // holds, and a matched open and word keep the later position within the size.
    if (hay.size() - pos < needle.size()) return false;
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(hay[pos + i])) !=
            std::tolower(static_cast<unsigned char>(needle[i])))
            return false;
    return true;
}

}  // namespace

std::vector<std::string> parse_endpoints(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts)
        if (auto url = normalised_url(text)) out.push_back(std::move(*url));
    return out;
}

bool is_https_url(const std::string& text) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) return false;
    const bool https = std::string_view(scheme) == "https";
    curl_free(scheme);
    return https;
}

PlaceholderValues target_placeholders(std::string current_version) {
    return PlaceholderValues{std::move(current_version), "linux-x86_64", "x86_64"};
}

std::string fill_placeholders(std::string_view url, const PlaceholderValues& values) {
    struct Name {
        std::string_view word;
        const std::string* value;
    };
    const std::array<Name, 3> names{
        {{"current_version", &values.current_version}, {"target", &values.target}, {"arch", &values.arch}}};
    std::string out;
    out.reserve(url.size());
    std::size_t i = 0;
    while (i < url.size()) {
        bool replaced = false;
        // Each opening form is tried with its own closing form only, so "{{target%7D%7D" is copied
        // as it stands.
        for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"{{", "}}"},
                                          std::pair<std::string_view, std::string_view>{"%7B%7B", "%7D%7D"}}) {
            if (!matches_at(url, i, open)) continue;
            for (const Name& name : names) {
                const std::size_t word_at = i + open.size();
                if (url.compare(word_at, name.word.size(), name.word) != 0) continue;
                if (!matches_at(url, word_at + name.word.size(), close)) continue;
                out += *name.value;
                i = word_at + name.word.size() + close.size();
                replaced = true;
                break;
            }
            if (replaced) break;
        }
        // An unknown name such as "{{os}}" is copied one character at a time, and its braces stay
        // as they were.
        if (!replaced) out += url[i++];
    }
    return out;
}

}  // namespace sorlet::updater
