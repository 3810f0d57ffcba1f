// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {

// A download that did not deliver a body: the server could not be reached, the transfer broke
// off or timed out, or the server answered with a status other than success.
class DownloadError : public std::runtime_error {
public:
    // Why no answer came, for a message in the operator's words.
    enum class Failure {
        Status, // the server answered with a status other than success
        HostNotFound, // the server's name is not known
        Refused, // nothing answers at the address (connection refused)
        TimedOut, // no answer, or the transfer stopped, within the time allowed
        Implausible, // a body that cannot be the file asked for; the reason says why
        Cancelled, // stopped by the operator
        Other,
    };

    DownloadError(
        std::string address, long status, std::string reason, Failure failure = Failure::Other);

    const std::string& address() const noexcept { return m_address; }
    // The HTTP status of the answer; 0 when there was none.
    long status() const noexcept { return m_status; }
    // The HTTP library's own text.
    const std::string& reason() const noexcept { return m_reason; }
    Failure failure() const noexcept { return m_failure; }

private:
    std::string m_address;
    long m_status;
    std::string m_reason;
    Failure m_failure;
};

struct DownloadTimeouts {
    long connectSeconds = 15;
    long totalSeconds = 300;
    // A transfer slower than this many bytes a second for this many seconds has stalled: it
    // fails then instead of holding on until the total time is up.
    long lowSpeedBytes = 1024;
    long lowSpeedSeconds = 30;
    // No data file comes near this size: a larger body is an error page or worse.
    unsigned long long maxBytes = 1ULL << 30;
};

// Looks at a received body, in the file it was written to, before it replaces the local file: a
// non-empty answer says why it is not taken.
using BodyCheck = std::function<std::string(const std::filesystem::path& received)>;

// Set from any thread, it stops a running download within about a second.
using CancelFlag = std::atomic<bool>;

// The reason of the DownloadError of a download stopped through its CancelFlag.
inline constexpr std::string_view kCancelledReason = "取り消されました";

// HTTP(S) GET of `address`; the body becomes the complete new content of `file`. The body goes
// to "<file>.part" first and replaces `file` only when the whole transfer succeeded and `check`
// found nothing wrong, so a failed download (DownloadError) leaves an older file as it was. A
// failure to write the local file is an Error (76 when its folder is missing). A stalled transfer,
// a body beyond the size cap (DownloadTimeouts), a body `check` refuses and a download stopped
// through `cancel` are a DownloadError.
void WebDownload(std::string_view address, const std::filesystem::path& file,
    const DownloadTimeouts& timeouts = {}, const BodyCheck& check = {},
    const CancelFlag* cancel = nullptr);

// One file of a step that fetches several.
struct Download {
    std::string address;
    std::filesystem::path file;
    BodyCheck check;
};

// Runs the downloads of one step in order; the first failure ends the step. This one runs them
// on the caller's thread; a window runs them off its thread behind a progress display with a
// way to cancel.
class Downloader {
public:
    virtual ~Downloader() = default;
    virtual void run(const std::vector<Download>& downloads, const DownloadTimeouts& timeouts);
};

// The downloads one after another, `before(i)` called before download i; a set `cancel` stops
// the step with a DownloadError.
void runDownloads(const std::vector<Download>& downloads, const DownloadTimeouts& timeouts,
    const CancelFlag* cancel, const std::function<void(std::size_t)>& before = {});

} // namespace swimreg::platform
