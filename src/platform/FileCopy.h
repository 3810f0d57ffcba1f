// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Whole-file copies that keep what they copied: size and SHA-256 of the bytes, taken in the same
// pass, and written to disk before returning so that the copy outlives a power cut.
namespace swimreg::platform::files {

struct Fingerprint {
    std::uint64_t size = 0;
    std::string sha256; // lower-case hex

    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

// Copies `from` to a new file `to` (a reflink where the file system offers one) and fingerprints
// it. Errors are platform::Error naming the file.
Fingerprint copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Size and SHA-256 of a file as it is.
Fingerprint fingerprint(const std::filesystem::path& file);

// Whether two files hold the same bytes.
bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b);

// Replaces `target` by a copy of `from`: written beside it and renamed over it, so the target is
// never half-written. Returns the fingerprint of the bytes copied.
Fingerprint replaceFile(const std::filesystem::path& from, const std::filesystem::path& target);

} // namespace swimreg::platform::files
