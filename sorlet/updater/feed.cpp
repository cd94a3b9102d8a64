/*
 * Reads a release document from strict JSON into a FeedRelease. It checks each field's presence
 * and type and says which one failed. The version loses its leading "v"s and must parse. The
 * optional notes and date may be absent or null. The url, signature and format are read from the
 * platform's entry under `platforms`, or from the top level when there is none. The format must
 * match, and the url must be https.
 */
#include "sorlet/updater/feed.hpp"

#include <fmt/format.h>

#include "platform/core/strict_json.hpp"
#include "sorlet/updater/endpoints.hpp"

namespace sorlet::updater {
namespace {

namespace json = platform::strict_json;

platform::Result<std::string> required_text(const json::Value& object, std::string_view key, std::string_view where) {
    const json::Value* v = object.find(key);
    // `where` names the platform entry in the message, for example " for the platform
    // linux-x86_64", and is empty at the top level.
    if (!v) return platform::make_error(fmt::format("The release document lacks the field `{}`{}", key, where));
    if (!v->is_string()) return platform::make_error(fmt::format("The field `{}`{} is not a text", key, where));
    return std::string(v->string());
}

// Absent and null both mean none.
platform::Result<std::optional<std::string>> optional_text(const json::Value& object, std::string_view key) {
    const json::Value* v = object.find(key);
    if (!v || v->is_null()) return std::optional<std::string>{};
    if (!v->is_string()) return platform::make_error(fmt::format("The field `{}` is not a text", key));
    return std::optional<std::string>(std::string(v->string()));
}

}  // namespace

platform::Result<FeedRelease> parse_feed(std::string_view text, std::string_view platform_key,
                                         std::string_view format) {
    const auto doc = json::parse(text);
    if (!doc)
        return platform::make_error(fmt::format("The release document is not valid JSON: {}", doc.error().message));
    const json::Value& root = doc->root();
    if (!root.is_object()) return platform::make_error("The release document is not a JSON object");

    FeedRelease out;
    auto version = required_text(root, "version", "");
    if (!version) return version.error();
    std::string_view v = version.value();
    while (!v.empty() && v.front() == 'v') v.remove_prefix(1);
    auto parsed = parse_version(v);
    if (!parsed)
        return platform::make_error(
            fmt::format("The release version `{}` is invalid: {}", version.value(), parsed.error().message));
    out.version = std::move(parsed).value();
    // v views into version.value(), which lives to the end of the function; the text is copied
    // here.
    out.version_text = std::string(v);

    auto notes = optional_text(root, "notes");
    if (!notes) return notes.error();
    out.notes = std::move(notes).value();
    auto date = optional_text(root, "pub_date");
    if (!date) return date.error();
    // A date that is present must parse, or the whole document is refused.
    if (date.value()) {
        auto d = parse_release_date(*date.value());
        if (!d) return d.error();
        out.pub_date = d.value();
    }

    const json::Value* entry = &root;
    std::string where;
    // Once `platforms` exists, only this platform's entry is read. Any top-level url, signature or
    // format is then ignored, and a missing entry is an error rather than a fall-back to the top
    // level.
    if (const json::Value* platforms = root.find("platforms")) {
        if (!platforms->is_object()) return platform::make_error("The field `platforms` is not an object");
        entry = platforms->find(platform_key);
        if (!entry)
            return platform::make_error(
                fmt::format("The release document has no entry for the platform {}", platform_key));
        if (!entry->is_object())
            return platform::make_error(fmt::format("The entry for the platform {} is not an object", platform_key));
        where = fmt::format(" for the platform {}", platform_key);
    }
    // The url, signature and format must each be present and textual before the format is
    // compared. So a missing signature is reported ahead of a wrong format.
    auto url = required_text(*entry, "url", where);
    if (!url) return url.error();
    auto signature = required_text(*entry, "signature", where);
    if (!signature) return signature.error();
    auto given_format = required_text(*entry, "format", where);
    if (!given_format) return given_format.error();
    // An exact, case-sensitive match, so "AppImage" is refused where "appimage" is expected.
    if (given_format.value() != format)
        return platform::make_error(fmt::format("The release format `{}` cannot be installed here (expected `{}`)",
                                                given_format.value(), format));
    // The package is fetched over HTTPS only: a feed naming anything else offers nothing.
    if (!is_https_url(url.value()))
        return platform::make_error(fmt::format("The field `url`{} is not an absolute https URL", where));
    out.url = std::move(url).value();
    out.signature = std::move(signature).value();
    return out;
}

}  // namespace sorlet::updater
