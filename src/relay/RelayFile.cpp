// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayFile.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "store/Codes.h"
#include "store/Records.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <system_error>

namespace swimreg::relay {

using platform::Error;
using platform::ErrorNumber;
using platform::text::spaces;
using namespace store::bytes;
namespace f = relayrecord;

namespace {

// Every field in file order, so that decoding and encoding cannot drift apart.
template<typename Record, typename Text, typename Int32, typename Int16>
void forEachRelayField(Record& r, Text text, Int32 int32, Int16 int16)
{
    // The calls follow the record's byte order; encode passes a const record, so the same walk
    // hands it const strings and values.
    int32(f::Kiro, r.Kiro);
    int32(f::kiro1ei, r.kiro1ei);
    text(f::Shozoku, r.Shozoku);
    text(f::Basho, r.Basho);
    text(f::Nichi, r.Nichi);
    for (int s = 0; s < kSwimmers; ++s)
        text(f::bango(s), r.Bango[s]);
    for (int s = 0; s < kSwimmers; ++s)
        text(f::qbango(s), r.Qbango[s]);
    for (int s = 0; s < kSwimmers; ++s)
        text(f::namae(s), r.Namae[s]);
    for (int s = 0; s < kSwimmers; ++s)
        text(f::gakunen(s), r.Gakunen[s]);
    for (int s = 0; s < kSwimmers; ++s)
        int16(f::nenrei(s), r.Nenrei[s]);
}

} // namespace

RelayRecord RelayRecord::empty()
{
    RelayRecord r;
    // Only the texts are filled, each with spaces to its field width; the number callbacks do
    // nothing, so times and ages keep their default 0.
    forEachRelayField(
        r, [](Field fd, std::string& v) { v = spaces(fd.width); },
        [](std::size_t, std::int32_t&) {}, [](std::size_t, std::int16_t&) {});
    return r;
}

RelayRecord RelayRecord::decode(std::string_view bytes)
{
    RelayRecord r;
    // Each text field is read by its Field offset and width, and the numbers at their byte
    // offsets.
    forEachRelayField(
        r, [&](Field fd, std::string& v) { v = getText(bytes, fd); },
        [&](std::size_t at, std::int32_t& v) { v = getInt32(bytes, at); },
        [&](std::size_t at, std::int16_t& v) { v = getInt16(bytes, at); });
    return r;
}

std::string RelayRecord::encode() const
{
    // The buffer starts as kLength zero bytes; the last field ends at byte 206 (198 + 4 × 2), so
    // bytes 206 to 255 are written as zeros.
    std::string out(f::kLength, '\0');
    forEachRelayField(
        *this, [&](Field fd, const std::string& v) { putText(out, fd, v); },
        [&](std::size_t at, std::int32_t v) { putInt32(out, at, v); },
        [&](std::size_t at, std::int16_t v) { putInt16(out, at, v); });
    return out;
}

int relayCodeOf(std::string_view style, std::string_view distance)
{
    for (const RelayEvent& e : kRelayEvents) {
        // Each event's style and distance are compared as one-character views; for example "6" and
        // "4" give 27, while a longer or empty text matches nothing and gives 0.
        if (style == std::string_view(&e.style, 1) && distance == std::string_view(&e.distance, 1))
            return e.code;
    }
    return 0;
}

std::string relayFileName(std::string_view sexFolder, int course, int code)
{
    // Any folder other than "otoko" gives "F".
    std::string name = sexFolder == "otoko" ? "M" : "F";
    name += store::courseLetter(course);
    // Code 0 adds no digits, so the name is just the sex letter, the course letter and ".dat".
    if (code != 0)
        name += std::to_string(code);
    return name + ".dat";
}

std::string relayFilePath(const store::WorkingValues& wv, std::string_view prefCode,
    std::string_view sexFolder, int course, int code)
{
    // The data folder is joined with no separator added, so it must end with one; the path is in
    // Windows form, and callers pass it through wv.host before opening.
    return wv.dataFolder + "ken" + std::string(prefCode) + "\\" + std::string(sexFolder) + "\\"
        + relayFileName(sexFolder, course, code);
}

RelayFile::RelayFile(const std::filesystem::path& path, Missing missing)
    : m_path(path)
{
    std::error_code ec;
    // The error_code form keeps exists() from throwing; a missing file then stays unopened with a
    // count of 0.
    if (missing == Missing::Empty && !std::filesystem::exists(path, ec))
        return;
    m_file.open(path, f::kLength);
    const std::uint64_t size = m_file.size();
    if (size < 2)
        return;
    // The count is the first four bytes of record 1.
    const std::int32_t count = getInt32(m_file.read(1), 0);
    const std::string name = path.filename().string();
    if (count < 0)
        throw Error(ErrorNumber::SubscriptOutOfRange, name + " 件数 " + std::to_string(count));
    // Entry k lives in record k + 1, so the last entry starts after count × kLength bytes; the
    // file must be longer than that. Example: a count of 3 passes with 1024 bytes and fails with
    // 768.
    if (count > 0 && static_cast<std::uint64_t>(count) * f::kLength >= size)
        throw Error(ErrorNumber::InputPastEnd, name + " 件数 " + std::to_string(count));
    m_count = count;
}

RelayRecord RelayFile::entry(std::int32_t k) const
{
    // Entry k is record k + 1, since record 1 holds the count.
    return RelayRecord::decode(m_file.read(std::int64_t {k} + 1));
}

std::vector<RelayRecord> RelayFile::entries() const
{
    std::vector<RelayRecord> all;
    if (m_count == 0)
        return all;
    // Records 2 to count + 1 come in one read and are then cut into kLength slices, one per entry.
    const std::string bytes = m_file.readRange(2, static_cast<std::size_t>(m_count));
    all.reserve(static_cast<std::size_t>(m_count));
    for (std::int32_t k = 0; k < m_count; ++k)
        all.push_back(RelayRecord::decode(
            std::string_view(bytes).substr(static_cast<std::size_t>(k) * f::kLength, f::kLength)));
    return all;
}

void RelayFile::write(std::int32_t k, const RelayRecord& r)
{
    // The count is not touched; callers write it with writeCount.
    m_file.write(std::int64_t {k} + 1, r.encode());
}

void RelayFile::writeCount(std::int32_t n)
{
    // m_count follows the header, so count() reflects the new count at once.
    m_file.write(1, store::countHeader32(f::kLength, n));
    m_count = n;
}

RelayFile openRelayFile(const store::WorkingValues& wv, std::string_view prefCode,
    std::string_view sexFolder, int course, int code, RelayFile::Missing missing)
{
    const std::string path = relayFilePath(wv, prefCode, sexFolder, course, code);
    try {
        // With Missing::Create, a PathNotFound error means the prefecture's folders are missing:
        // they are created and the open is tried once more. Any other error, or the same one in
        // another mode, goes on to the caller.
        return RelayFile(wv.host(path), missing);
    } catch (const Error& e) {
        if (missing != RelayFile::Missing::Create || e.number() != int(ErrorNumber::PathNotFound))
            throw;
    }
    store::createRegisterFolders(wv, prefCode);
    // This second attempt is not caught, so a failure here reaches the caller.
    return RelayFile(wv.host(path), missing);
}

} // namespace swimreg::relay
