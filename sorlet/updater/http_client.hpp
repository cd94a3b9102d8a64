#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"

namespace sorlet::updater {

// Transport settings. The defaults are the program's; tests shorten the stall limit and
// trust their own certificate authority, and only through this.
struct HttpOptions {
    long connect_timeout_seconds = 30;
    // A transfer slower than one byte per second for this long is abandoned.
    long low_speed_seconds = 60;
    // When set, the only certificate authority trusted (a PEM file); else the system's.
    std::optional<std::string> ca_file;
};

// Set from another thread to end a transfer: it fails within about a second, a stalled one too.
using StopFlag = std::atomic<bool>;

struct HttpResponse {
    long status = 0;
    std::string body;
};

// A GET over HTTPS, following HTTPS redirects only (at most 10). Peer and host are always
// verified. Any status is a response; a transport failure, a non-HTTPS URL or redirect, or a
// body above `max_bytes` is an error naming the URL. Needs libcurl initialised.
platform::Result<HttpResponse> http_get(const std::string& url, const std::vector<std::string>& headers,
                                        std::uint64_t max_bytes, const HttpOptions& options);

// The same GET with the body written to `fd` (an empty file open for writing) as it arrives,
// never held in memory: `max_bytes` counts what was written. The answer is the status; the
// file holds the final answer's body whatever its status. A failed write is an error with
// the system's reason. Once `stop` (when given) is set, the transfer ends with an error.
platform::Result<long> http_get_to_file(const std::string& url, const std::vector<std::string>& headers,
                                        std::uint64_t max_bytes, const HttpOptions& options, int fd,
                                        const StopFlag* stop = nullptr);

}  // namespace sorlet::updater
