// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <filesystem>

// The one place every change of a stored file passes through before it happens. A batch command
// installs an observer for its duration (a snapshot keeps each file's bytes before the first
// change, a dry run sends the files to copies); the record files report to it, and any other
// writer of stored files calls aboutToChange() before it replaces or removes one.
namespace swimreg::platform::writes {

class Observer {
public:
    virtual ~Observer() = default;
    // Before the first change of an existing file while the observer is installed.
    virtual void beforeChange(const std::filesystem::path& file) = 0;
    // A missing file is about to be created by opening it for writing.
    virtual void beforeCreate(const std::filesystem::path& file) = 0;
    // Where a file is really opened; a dry run answers with its copy.
    virtual std::filesystem::path openPath(const std::filesystem::path& file, bool forWriting)
    {
        (void)forWriting;
        return file;
    }
};

// Installs an observer on this thread until the scope ends; scopes nest.
class Scope {
public:
    explicit Scope(Observer& observer);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Observer* m_previous;
    std::uint64_t m_previousId;
};

// The observer installed now, or none.
Observer* observer() noexcept;
// Changes with every scope, 0 without one: a record file tells the observer about its first
// write in a scope only, and writes cost one comparison afterwards.
std::uint64_t scopeId() noexcept;

// For writers other than the record files: call before replacing or removing a stored file.
void aboutToChange(const std::filesystem::path& file);

} // namespace swimreg::platform::writes
