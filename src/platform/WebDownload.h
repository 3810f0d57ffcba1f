// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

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

// HTTP(S) GET of `address`; the body becomes the complete new content of `file`. The body goes
// to "<file>.part" first and replaces `file` only when the whole transfer succeeded, so a failed
// download (DownloadError) leaves an older file as it was. A failure to write the local file is
// an Error (76 when its folder is missing). A stalled transfer or a body beyond the size cap
// (DownloadTimeouts) is a DownloadError.
void WebDownload(std::string_view address, const std::filesystem::path& file,
    const DownloadTimeouts& timeouts = {});

} // namespace swimreg::platform
