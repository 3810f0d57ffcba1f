// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {

// Reads a CP932 text file field by field, the way every control and list file is read: a field
// ends at a comma or at a line end, a comma directly followed by a line end is one delimiter,
// blanks around a field are dropped, and a field in double quotes may hold commas. Fields come
// back as UTF-8.
class ControlFileReader {
public:
    // `name` only tells errors which file they concern.
    explicit ControlFileReader(std::string bytes, std::string name = {});

    // Error 76 when the folder is missing, 53 when the file is.
    static ControlFileReader open(const std::filesystem::path& file);

    // Nothing but blanks and line ends left.
    bool atEnd() const;

    // The next field. After a trailing comma at the end of the file it is one empty field;
    // any further read is error 62.
    std::string next();
    // The numeric value of the next field (spaces around the number are ignored).
    double nextNumber();

private:
    std::size_t skipBlanks(std::size_t from, bool lineEnds) const;

    std::string m_bytes;
    std::string m_name;
    std::size_t m_pos = 0;
    bool m_afterComma = false;
};

// Writes UTF-8 lines as CP932 text with CR LF line ends, replacing any older file as a whole
// (AtomicFile). Error 76 when the folder is missing, 61 when the disk is full.
void writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// A CP932 text file with CR LF line ends, written beside its final name and put in its place
// by commit() (AtomicFile): a reader never finds it half-written, and a failure before
// commit() leaves any older file as it was. Error 76 when the folder is missing.
class WholeTextFile {
public:
    explicit WholeTextFile(std::filesystem::path file);

    void writeLine(std::string_view utf8);
    // Replaces the file by what was written.
    void commit();

private:
    AtomicFile m_out;
    std::string m_buffer;
};

// Removes a file; false when there was none.
bool removeFile(const std::filesystem::path& file);

} // namespace swimreg::platform
