/*
 * Performs HTTPS GETs with libcurl, following each redirect by hand so that every hop is checked
 * as https, up to a fixed count. A response body goes to a sink, either memory or an open file.
 * The sink enforces the byte limit inside the write callback and records failures there, and
 * perform turns them into errors once the transfer ends. An optional stop flag ends a transfer
 * through the progress callback.
 */
#include "sorlet/updater/http_client.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <unistd.h>

#include <memory>

#include "platform/core/file_io.hpp"
#include "sorlet/updater/endpoints.hpp"

namespace sorlet::updater {
namespace {

// The redirects followed from the first URL. With redirects counting 0 to 9, ten are followed, so
// at most eleven requests are made, and the eleventh Location is refused.
constexpr int kMaxRedirects = 10;

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Where a response body goes. Called from libcurl's write callback, which must not throw:
// a failure is recorded here without allocating and turned into an error after the transfer.
class BodySink {
public:
    // The first failure the write callback met, read by perform after curl_easy_perform returns.
    enum class Failure { none, too_large, out_of_memory, write };

    virtual ~BodySink() = default;
    // Before each request of a redirect chain: an earlier answer's body is dropped.
    virtual bool restart() noexcept = 0;

    // libcurl's write callback.
    static size_t on_data(char* data, size_t size, size_t count, void* user) noexcept {
        auto* sink = static_cast<BodySink*>(user);
        const size_t n = size * count;
        // taken_ never exceeds max_bytes_, so the subtraction cannot wrap. For example, a limit of
        // 100 with 90 taken refuses a 20-byte chunk as too_large.
        if (n > sink->max_bytes_ - sink->taken_) {
            sink->failure_ = Failure::too_large;
            // A count other than n makes libcurl stop with a write error; the recorded failure
            // says why.
            return 0;  // ends the transfer
        }
        try {
            // A string append may throw bad_alloc, which must not cross into libcurl. A sink that
            // reports a write failure returns false instead, with the error already recorded.
            if (!sink->take(data, n)) return 0;
        } catch (...) {
            sink->failure_ = Failure::out_of_memory;
            return 0;
        }
        // Counted only after the sink took the bytes, so a refused chunk does not count toward the
        // limit.
        sink->taken_ += n;
        return n;
    }

    // Called before every request of a redirect chain, so the limit applies to each answer alone.
    void start(std::uint64_t max_bytes) {
        max_bytes_ = max_bytes;
        taken_ = 0;
        failure_ = Failure::none;
        errno_ = 0;
    }
    Failure failure() const { return failure_; }
    int write_errno() const { return errno_; }

protected:
    // All `n` bytes or false, with the failure recorded.
    virtual bool take(const char* data, size_t n) = 0;
    void fail_write(int err) noexcept {
        failure_ = Failure::write;
        errno_ = err;
    }

private:
    std::uint64_t max_bytes_ = 0;
    std::uint64_t taken_ = 0;
    Failure failure_ = Failure::none;
    int errno_ = 0;
};

class StringSink final : public BodySink {
public:
    std::string body;
    bool restart() noexcept override {
        body.clear();
        return true;
    }

protected:
    bool take(const char* data, size_t n) override {
        body.append(data, n);
        return true;
    }
};

// Straight into an open file, so a large package never sits in memory.
class FileSink final : public BodySink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool restart() noexcept override {
        // Empties the file and rewinds it, so the final answer's body starts at offset 0 with no
        // leftover from an earlier answer. A failure keeps errno for the message.
        if (::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0) return true;
        fail_write(errno);
        return false;
    }

protected:
    bool take(const char* data, size_t n) override {
        // write_all returns a non-zero errno when the bytes could not all be written.
        if (const int err = platform::write_all(fd_, std::string_view(data, n))) {
            fail_write(err);
            return false;
        }
        return true;
    }

private:
    int fd_;
};

// libcurl's progress callback: called while data arrives and about once a second while none
// does, so a stop also ends a stalled transfer. Non-zero ends it.
int stop_requested(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    return static_cast<const StopFlag*>(user)->load() ? 1 : 0;
}

// The GET with its redirects; the body of the final answer is in `sink`.
platform::Result<long> perform(const std::string& first_url, const std::vector<std::string>& headers,
                               std::uint64_t max_bytes, const HttpOptions& options, BodySink& sink,
                               const StopFlag* stop = nullptr) {
    const auto stopped = [&] {
        return platform::make_error(fmt::format("The download from {} was stopped", first_url));
    };
    // Freed on every return below; the easy handles only borrow it.
    std::unique_ptr<curl_slist, ListDeleter> header_list;
    for (const std::string& h : headers) {
        curl_slist* l = curl_slist_append(header_list.get(), h.c_str());
        if (!l) return platform::make_error("Out of memory while preparing the request");
        (void)header_list.release();
        header_list.reset(l);
    }

    std::string url = first_url;
    for (int redirects = 0;; ++redirects) {
        if (!is_https_url(url)) return platform::make_error(fmt::format("Refused to fetch a non-HTTPS URL: {}", url));
        if (stop && stop->load()) return stopped();

        // A fresh handle for each hop, so no option or state carries over from the previous
        // answer.
        std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
        if (!curl) return platform::make_error("Could not start an HTTP request");
        CURL* c = curl.get();
        char error_text[CURL_ERROR_SIZE] = {};
        sink.start(max_bytes);
        // The first request writes into the sink as given; only later hops drop the body of the
        // redirect answer before them.
        if (redirects > 0 && !sink.restart())
            return platform::make_error(fmt::format("Could not store the response from {}: {}", url,
                                                    platform::os_error_text(sink.write_errno())),
                                        sink.write_errno());

        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are followed below, where each one is checked.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        // A given CA file replaces the default bundle, and the CA directory is cleared so only
        // that file is trusted.
        if (options.ca_file) {
            curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file->c_str());
            curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_seconds);
        // Below 1 byte per second for low_speed_seconds ends the transfer with an error.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.low_speed_seconds);
        // libcurl refuses early when the announced length exceeds the limit; the sink check covers
        // bodies sent without a length.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, header_list.get());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &BodySink::on_data);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
        if (stop) {
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &stop_requested);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, stop);
        }

        const CURLcode rc = curl_easy_perform(c);
        // Checked before the sink failures, so a stop reports as stopped rather than as a failed
        // request.
        if (rc == CURLE_ABORTED_BY_CALLBACK && stop && stop->load()) return stopped();
        if (sink.failure() == BodySink::Failure::too_large || rc == CURLE_FILESIZE_EXCEEDED)
            return platform::make_error(fmt::format("Response from {} is larger than {} bytes", url, max_bytes));
        if (sink.failure() == BodySink::Failure::out_of_memory)
            return platform::make_error(fmt::format("Out of memory while receiving the response from {}", url));
        if (sink.failure() == BodySink::Failure::write)
            return platform::make_error(fmt::format("Could not store the response from {}: {}", url,
                                                    platform::os_error_text(sink.write_errno())),
                                        sink.write_errno());
        if (rc != CURLE_OK)
            return platform::make_error(
                fmt::format("Request to {} failed: {}", url, error_text[0] ? error_text : curl_easy_strerror(rc)));
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        // A 3xx answer without a Location, like any other status, goes back to the caller as the
        // result.
        if (status >= 300 && status < 400 && location != nullptr) {
            if (redirects >= kMaxRedirects)
                return platform::make_error(fmt::format("Too many redirects from {}", first_url));
            const std::string next = location;
            if (!is_https_url(next))
                return platform::make_error(fmt::format("Refused a redirect to a non-HTTPS URL: {}", next));
            url = next;
            continue;
        }
        // A non-2xx status is a value here, not an error; the callers judge it.
        return status;
    }
}

}  // namespace

platform::Result<HttpResponse> http_get(const std::string& url, const std::vector<std::string>& headers,
                                        std::uint64_t max_bytes, const HttpOptions& options) {
    // The body is that of the last answer in the chain, whatever its status.
    StringSink sink;
    auto status = perform(url, headers, max_bytes, options, sink);
    if (!status) return status.error();
    return HttpResponse{status.value(), std::move(sink.body)};
}

platform::Result<long> http_get_to_file(const std::string& url, const std::vector<std::string>& headers,
                                        std::uint64_t max_bytes, const HttpOptions& options, int fd,
                                        const StopFlag* stop) {
    // The descriptor stays open and stays the caller's; the file holds the final answer's body.
    FileSink sink(fd);
    return perform(url, headers, max_bytes, options, sink, stop);
}

}  // namespace sorlet::updater
