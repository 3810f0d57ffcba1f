// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/ControlFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace swimreg::platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The error of a file that cannot be opened, by what is missing.
Error openError(const std::filesystem::path& file, bool forWriting)
{
    std::error_code ec;
    const auto folder = file.parent_path();
    // A bare file name has no folder part and skips this check. A missing folder is PathNotFound
    // whether reading or writing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return Error(ErrorNumber::PathNotFound, file.string());
    // When writing, or when the file exists but did not open, the cause is taken to be access:
    // PermissionDenied.
    if (forWriting || std::filesystem::exists(file, ec))
        return Error(ErrorNumber::PermissionDenied, file.string());
    return Error(ErrorNumber::FileNotFound, file.string());
}

} // namespace

ControlFileReader::ControlFileReader(std::string bytes, std::string name)
    : m_bytes(std::move(bytes))
    , m_name(std::move(name))
{
}

ControlFileReader ControlFileReader::open(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(file, ec))
        throw openError(file, false);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ControlFileReader(std::move(bytes), file.filename().string());
}

std::size_t ControlFileReader::skipBlanks(std::size_t from, bool lineEnds) const
{
    // With lineEnds false, only spaces and tabs are skipped, which leaves a line end after a comma
    // for next() to consume exactly once.
    while (
        from < m_bytes.size() && (isBlank(m_bytes[from]) || (lineEnds && isLineEnd(m_bytes[from]))))
        ++from;
    return from;
}

bool ControlFileReader::atEnd() const
{
    return skipBlanks(m_pos, true) >= m_bytes.size();
}

std::string ControlFileReader::next()
{
    // A comma already consumed its line end, so a line end here is an empty line: skip it.
    m_pos = skipBlanks(m_pos, true);
    // Reaching the end right after a comma yields one empty field and clears the flag, so the
    // following call throws InputPastEnd.
    if (m_pos >= m_bytes.size()) {
        if (!m_afterComma)
            throw Error(ErrorNumber::InputPastEnd, m_name);
        m_afterComma = false;
        return {};
    }
    std::string field;
    if (m_bytes[m_pos] == '"') {
        // A quoted field runs to the next double quote, or to the end of the bytes when none
        // closes it. Blanks and commas inside it are kept.
        const auto close = m_bytes.find('"', m_pos + 1);
        const auto stop = close == std::string::npos ? m_bytes.size() : close;
        field = m_bytes.substr(m_pos + 1, stop - m_pos - 1);
        m_pos = stop == m_bytes.size() ? stop : stop + 1;
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
    } else {
        const auto start = m_pos;
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
        auto stop = m_pos;
        // Leading blanks were skipped above and trailing ones are trimmed here, so " ab \r\n"
        // gives "ab".
        while (stop > start && isBlank(m_bytes[stop - 1]))
            --stop;
        field = m_bytes.substr(start, stop - start);
    }
    m_afterComma = m_pos < m_bytes.size() && m_bytes[m_pos] == ',';
    if (m_afterComma)
        m_pos = skipBlanks(m_pos + 1, false);
    // One line end (CR LF, LF or CR) closes the field, also right after a comma.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
    // Delimiters are found in the raw bytes; only the field's own bytes are decoded to UTF-8.
    return cp932::decode(field);
}

double ControlFileReader::nextNumber()
{
    return num::val(next());
}

void writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines) {
        bytes += cp932::encode(line);
        // Every line, the last one included, ends in CR LF. The whole file is built in memory
        // before the atomic write.
        bytes += "\r\n";
    }
    writeFileAtomically(file, bytes);
}

WholeTextFile::WholeTextFile(std::filesystem::path file)
    : m_out(std::move(file))
{
}

void WholeTextFile::writeLine(std::string_view utf8)
{
    m_buffer += cp932::encode(utf8);
    m_buffer += "\r\n";
    // Written in large pieces: a file of a whole register has a hundred thousand lines.
    if (m_buffer.size() >= (1U << 20)) {
        m_out.write(m_buffer);
        m_buffer.clear();
    }
}

void WholeTextFile::commit()
{
    // The last partial buffer has to be written before m_out.commit(), or its lines would be
    // missing from the final file.
    m_out.write(m_buffer);
    m_buffer.clear();
    m_out.commit();
}

bool removeFile(const std::filesystem::path& file)
{
    std::error_code ec;
    const bool removed = std::filesystem::remove(file, ec);
    // A file that is not there is not an error, because remove gives false. Any other failure is
    // reported as PermissionDenied.
    if (ec)
        throw Error(ErrorNumber::PermissionDenied, file.string());
    return removed;
}

} // namespace swimreg::platform
