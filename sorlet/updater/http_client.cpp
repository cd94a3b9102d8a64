#include "sorlet/updater/http_client.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

#include "sorlet/updater/endpoints.hpp"

namespace sorlet::updater {
namespace {

constexpr int kMaxRedirects = 10;

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Sink {
    std::string body;
    std::uint64_t max_bytes = 0;
    bool too_large = false;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + n > sink->max_bytes) {
        sink->too_large = true;
        return 0;  // ends the transfer
    }
    sink->body.append(data, n);
    return n;
}

}  // namespace

platform::Result<HttpResponse> http_get(const std::string& first_url, const std::vector<std::string>& headers,
                                        std::uint64_t max_bytes, const HttpOptions& options) {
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

        std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
        if (!curl) return platform::make_error("Could not start an HTTP request");
        CURL* c = curl.get();
        char error_text[CURL_ERROR_SIZE] = {};
        Sink sink;
        sink.max_bytes = max_bytes;

        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are followed below, where each one is checked.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (options.ca_file) {
            curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file->c_str());
            curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_seconds);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.low_speed_seconds);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, header_list.get());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);

        const CURLcode rc = curl_easy_perform(c);
        if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED)
            return platform::make_error(fmt::format("Response from {} is larger than {} bytes", url, max_bytes));
        if (rc != CURLE_OK)
            return platform::make_error(fmt::format("Request to {} failed: {}", url,
                                                    error_text[0] ? error_text : curl_easy_strerror(rc)));
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        if (status >= 300 && status < 400 && location != nullptr) {
            if (redirects >= kMaxRedirects)
                return platform::make_error(fmt::format("Too many redirects from {}", first_url));
            const std::string next = location;
            if (!is_https_url(next))
                return platform::make_error(fmt::format("Refused a redirect to a non-HTTPS URL: {}", next));
            url = next;
            continue;
        }
        return HttpResponse{status, std::move(sink.body)};
    }
}

}  // namespace sorlet::updater
