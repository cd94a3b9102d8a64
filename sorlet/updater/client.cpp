#include "sorlet/updater/client.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/core/file_io.hpp"
#include "sorlet/updater/endpoints.hpp"
#include "sorlet/updater/minisign.hpp"

namespace sorlet::updater {
namespace {

constexpr std::string_view kFormat = "appimage";

}  // namespace

platform::Result<std::optional<Update>> check_for_update(const Version& current, const ClientConfig& config) {
    const PlaceholderValues values = target_placeholders(current.to_string());
    platform::Error last = platform::make_error("No valid update endpoints configured.");
    for (const std::string& endpoint : config.endpoints) {
        const std::string url = fill_placeholders(endpoint, values);
        auto response = http_get(url, {}, kMaxFeedBytes, config.http);
        if (!response) {
            last = response.error();
            continue;
        }
        const long status = response.value().status;
        if (status == 204) return std::optional<Update>{};
        if (status < 200 || status > 299) {
            last =
                platform::make_error(fmt::format("The update server at {} answered with HTTP status {}", url, status));
            continue;
        }
        auto release = parse_feed(response.value().body, values.target, kFormat);
        if (!release) {
            last = platform::make_error(fmt::format("{} (from {})", release.error().message, url));
            continue;
        }
        if (compare_versions(release.value().version, current) <= 0) return std::optional<Update>{};
        return std::optional<Update>(Update{std::move(release).value(), config});
    }
    return last;
}

platform::Result<void> download_and_install(const Update& update, const std::filesystem::path& target,
                                            platform::CreateTemporary create, const StopFlag* stop) {
    // The key comes from the configuration the check was made with, never from the feed.
    auto key = parse_public_key(update.config.pubkey);
    if (!key) return key.error();

    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return platform::make_error(fmt::format("The program file to replace was not found: {}", target.string()));
    const auto cannot_replace = [&](const platform::Error& e) {
        return platform::make_error(fmt::format("Could not replace {}: {}", target.string(), e.message), e.code);
    };

    // The package is written beside the program as it arrives: a folder that refuses the new
    // file fails here, before the download, and the package never sits in memory. Every
    // return below without a commit removes it.
    auto replacement = platform::FileReplacement::begin(target, ".tmp", create);
    if (!replacement) return cannot_replace(replacement.error());

    const auto stopped = [&] { return stop && stop->load(); };
    auto status = http_get_to_file(update.release.url, {"Accept: application/octet-stream"}, kMaxPackageBytes,
                                   update.config.http, replacement.value().descriptor(), stop);
    if (!status) return status.error();
    if (stopped()) return platform::make_error("The installation was stopped");
    if (status.value() < 200 || status.value() > 299)
        return platform::make_error(
            fmt::format("The download from {} answered with HTTP status {}", update.release.url, status.value()));

    // Checked from the file itself, as it will be renamed into place.
    const int fd = ::open(replacement.value().temporary_path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return cannot_replace(platform::os_error(errno));
    auto verified = verify_file_signature(key.value(), update.release.signature, fd);
    ::close(fd);
    if (!verified) return verified.error();
    // A stop that came during the check still keeps the program as it is.
    if (stopped()) return platform::make_error("The installation was stopped");

    // Renamed into place or not at all: a program half written over would not start again.
    if (auto committed = replacement.value().commit(platform::InPlace::refused); !committed)
        return cannot_replace(committed.error());
    return {};
}

platform::Result<std::filesystem::path> installation_target(const std::filesystem::path& running_executable) {
    if (const char* appimage = std::getenv("APPIMAGE"); appimage && *appimage) return std::filesystem::path(appimage);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical(running_executable, ec);
    if (ec) return platform::make_error(fmt::format("Cannot locate the running program: {}", ec.message()), ec.value());
    return exe;
}

}  // namespace sorlet::updater
