// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <stdexcept>
#include <string>

namespace swimreg::platform {

// Error numbers of the old platform that stored files, messages and callers rely on.
enum class ErrorNumber : int {
    InvalidArgument = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    BadFileName = 52,
    FileNotFound = 53,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    DiskFull = 61,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathNotFound = 76,
    PrinterError = 482,
};

// The one error type of the core. An error ends the command where it happens; the command
// boundary (GUI or CLI) reports it and the program stays usable.
class Error : public std::runtime_error {
public:
    Error(ErrorNumber number, std::string context);
    Error(int number, std::string context);

    int number() const noexcept { return m_number; }
    // What failed: a file, a record, a field; empty when nothing more is known.
    const std::string& context() const noexcept { return m_context; }
    // The Japanese description of the number alone.
    std::string description() const;

private:
    int m_number;
    std::string m_context;
};

// The error of a failed system call on a file, by its errno: 76 for a missing folder, 70 for a
// file that cannot be written, 61 for a full disk or file size limit, else 68 with the system's
// words. `context` names the file.
Error systemError(int errnoValue, const std::string& context);

// Japanese text for an error number ("ファイルが見つかりません。").
std::string errorDescription(int number);

} // namespace swimreg::platform
