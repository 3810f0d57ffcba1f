// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/WebDownload.h"

#include "platform/Error.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

namespace swimreg::platform {

namespace {

void initialiseCurl()
{
    // call_once runs the global set-up a single time for the process, even when downloads start on
    // several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters let unique_ptr release the handle and the file on every way out, throws included.
struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// State shared by writeBody and WebDownload: written counts bytes taken, failed marks a local
// write failure and tooLarge marks the size cap.
struct Sink {
    std::FILE* file;
    unsigned long long maxBytes;
    unsigned long long written = 0;
    bool failed = false;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Also a body sent without its length stops at the cap.
    if (bytes > sink->maxBytes - sink->written) {
        sink->tooLarge = true;
        // Taking no bytes makes curl abort; tooLarge lets the caller report the size rather than a
        // write failure.
        return 0;
    }
    sink->written += bytes;
    if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->failed = true;
        return 0; // makes curl stop with a write error
    }
    return bytes;
}

DownloadError::Failure failureOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return DownloadError::Failure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return DownloadError::Failure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return DownloadError::Failure::TimedOut;
    default:
        return DownloadError::Failure::Other;
    }
}

int progressed(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const CancelFlag*>(user);
    return cancel->load() ? 1 : 0; // non-zero aborts the transfer
}

} // namespace

// what() reads "address: reason".
DownloadError::DownloadError(std::string address, long status, std::string reason, Failure failure)
    : std::runtime_error(address + ": " + reason)
    , m_address(std::move(address))
    , m_status(status)
    , m_reason(std::move(reason))
    , m_failure(failure)
{
}

void WebDownload(std::string_view address, const std::filesystem::path& file,
    const DownloadTimeouts& timeouts, const BodyCheck& check, const CancelFlag* cancel)
{
    initialiseCurl();
    const std::string url(address);
    // The part file lies next to the target, so the final rename stays in one folder.
    std::filesystem::path part = file;
    part += ".part";

    // "wb" truncates a part file left by an earlier attempt.
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(part.c_str(), "wb"));
    if (!out) {
        std::error_code ec;
        const auto folder = file.parent_path();
        // A missing folder is PathNotFound, anything else PermissionDenied; the error_code
        // overload keeps this test from throwing.
        throw Error(!folder.empty() && !std::filesystem::is_directory(folder, ec)
                ? ErrorNumber::PathNotFound
                : ErrorNumber::PermissionDenied,
            file.string());
    }
    // Closes the part file before removing it; each failure before the rename calls it.
    auto discardPart = [&] {
        out.reset();
        std::error_code ec;
        std::filesystem::remove(part, ec);
    };

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        discardPart();
        throw DownloadError(url, 0, "curl_easy_init failed", DownloadError::Failure::Other);
    }
    Sink sink {out.get(), timeouts.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Only http and https, on redirects too, so a redirect cannot lead to another scheme.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Without it an error page (404, 500) would count as a body.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytes);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeouts.lowSpeedSeconds);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(timeouts.maxBytes));
    // Local addresses bypass any configured proxy.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Without signals curl can time out name lookups safely off the main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    if (cancel) {
        // libcurl calls it at least once a second, also while nothing arrives.
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressed);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, cancel);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(h);
    long status = 0;
    // status stays 0 when no answer arrived.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Tested in this order because a local write failure, a cancel and the size cap also leave
    // curl with an error code of its own.
    if (sink.failed) {
        discardPart();
        throw Error(ErrorNumber::DiskFull, part.string());
    }
    // Also checking the flag itself reports as cancelled a transfer that ended for another reason
    // after the flag was set.
    if (rc == CURLE_ABORTED_BY_CALLBACK || (cancel && cancel->load())) {
        discardPart();
        throw DownloadError(
            url, 0, std::string(kCancelledReason), DownloadError::Failure::Cancelled);
    }
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        discardPart();
        throw DownloadError(
            url, status, "larger than " + std::to_string(timeouts.maxBytes) + " bytes");
    }
    // The status test also refuses an answer curl completed without error but outside 200 to 299.
    if (rc != CURLE_OK || (status != 0 && (status < 200 || status >= 300))) {
        discardPart();
        // Example: a server answering 404 gives "HTTP 404"; without an answer curl's detailed text
        // is used, or its generic one when that is empty.
        std::string reason = rc == CURLE_HTTP_RETURNED_ERROR || rc == CURLE_OK
            ? "HTTP " + std::to_string(status)
            : (*errorText ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
        const bool answered = rc == CURLE_OK || rc == CURLE_HTTP_RETURNED_ERROR;
        throw DownloadError(url, answered ? status : 0, std::move(reason),
            answered ? DownloadError::Failure::Status : failureOf(rc));
    }
    // Released first so the deleter cannot close it a second time; fclose flushes buffered data,
    // so its failure means the body did not reach the disk.
    std::FILE* f = out.release();
    if (std::fclose(f) != 0) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        throw Error(ErrorNumber::DiskFull, part.string());
    }
    std::error_code ec;
    // check sees the complete, closed part file; if it throws, the part file is removed and the
    // exception passes on unchanged.
    if (check) {
        std::string problem;
        try {
            problem = check(part);
        } catch (...) {
            std::filesystem::remove(part, ec);
            throw;
        }
        if (!problem.empty()) {
            std::filesystem::remove(part, ec);
            throw DownloadError(url, 0, std::move(problem), DownloadError::Failure::Implausible);
        }
    }
    // Only here is the local file replaced; until then an older file is untouched.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        throw Error(ErrorNumber::PermissionDenied, file.string());
    }
}

void runDownloads(const std::vector<Download>& downloads, const DownloadTimeouts& timeouts,
    const CancelFlag* cancel, const std::function<void(std::size_t)>& before)
{
    // The first exception leaves the remaining downloads unstarted.
    for (std::size_t i = 0; i < downloads.size(); ++i) {
        const Download& d = downloads[i];
        // A cancel between two files stops the step as one during a transfer does.
        if (cancel && cancel->load())
            throw DownloadError(
                d.address, 0, std::string(kCancelledReason), DownloadError::Failure::Cancelled);
        // before(i) comes after the cancel test, so a cancelled step never announces its next
        // file.
        if (before)
            before(i);
        WebDownload(d.address, d.file, timeouts, d.check, cancel);
    }
}

void Downloader::run(const std::vector<Download>& downloads, const DownloadTimeouts& timeouts)
{
    // Runs on the caller's thread without a cancel flag or a callback.
    runDownloads(downloads, timeouts, nullptr);
}

} // namespace swimreg::platform
