// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamList.h"

#include "platform/Cp932.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "register/MainWindow.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <filesystem>

namespace swimreg::teams {

namespace num = platform::num;
namespace text = platform::text;
namespace team = store::team;
using platform::Error;
using platform::ErrorNumber;
using store::TeamRecord;

namespace {

// Where the columns of the printed list stand, in twips.
constexpr int kMargin = 1440;
constexpr int kNameX = kMargin + 8 * 120;
constexpr int kMonthX = kNameX + 14 * 120;
constexpr int kLinesPerPage = 50;

void printHeading(platform::Printer& printer)
{
    const int y = kMargin;
    printer.printAt(kMargin, y, "団体番号");
    printer.printAt(kNameX, y, "略称");
    printer.printAt(kMonthX, y, "登録日");
    printer.line(kMargin, y + printer.lineHeight(), kMonthX + 8 * 120, y + printer.lineHeight());
}

} // namespace

std::string teamCode(std::string_view prefCode, int n)
{
    return std::string(prefCode) + text::right(num::str(std::int64_t {n} + 1000), 3);
}

void printTeamList(platform::Printer& printer, const std::vector<TeamRecord>& slots)
{
    int row = 0;
    for (const TeamRecord& t : slots) {
        if (t.Torbi != TeamList::kListedMonth)
            continue;
        if (row > 0 && row % kLinesPerPage == 0)
            printer.newPage();
        if (row % kLinesPerPage == 0)
            printHeading(printer);
        const int y = kMargin + (row % kLinesPerPage + 2) * printer.lineHeight();
        printer.printAt(kMargin, y, text::shown(t.Bango));
        printer.printAt(kNameX, y, text::shown(t.Danmei2));
        printer.printAt(kMonthX, y, text::trimLeft(num::str(std::int64_t {t.Torbi})));
        ++row;
    }
    printer.endDoc();
}

TeamList::TeamList(store::WorkingValues& wv)
    : m_wv(wv)
    , m_path(store::teamFilePath(wv))
    , m_prefCode(wv.prefCode)
{
    guarded([this] { open(); });
}

void TeamList::open()
{
    if (m_file.isOpen()) {
        // Teams added meanwhile by an import through a handle of its own count too; a slot this
        // list has handed out and not yet written keeps its place above them.
        m_count = std::max(m_count, headerCount());
        return;
    }
    const auto host = m_wv.host(m_path);
    std::error_code ec;
    if (!std::filesystem::exists(host, ec))
        return;
    m_file.open(host, team::kLength,
        m_wv.webMode ? platform::RecordFile::Mode::ReadOnly
                     : platform::RecordFile::Mode::ReadWrite);
    m_count = headerCount();
}

std::int16_t TeamList::headerCount() const
{
    return m_file.size() < 10 ? std::int16_t {0} : store::bytes::getInt16(m_file.read(1), 0);
}

bool TeamList::guarded(const std::function<void()>& event)
{
    m_view.problem.clear();
    try {
        event();
        return true;
    } catch (const std::exception& e) {
        m_view.problem = reg::failureText(e);
        return false;
    }
}

std::string TeamList::slotBytes() const
{
    if (m_count <= 0)
        return {};
    const auto count = static_cast<std::size_t>(m_count);
    return m_file.isOpen() ? m_file.readRange(team::kFirstRecordOffset + 1, count)
                           : std::string(count * team::kLength, '\0');
}

namespace {

// Each slot's bytes in slot order; `visit` returns false to stop.
template<typename Visit> void forEachSlot(std::string_view all, Visit visit)
{
    for (std::size_t at = 0; at + team::kLength <= all.size(); at += team::kLength) {
        if (!visit(all.substr(at, team::kLength)))
            return;
    }
}

} // namespace

std::vector<TeamRecord> TeamList::teamSlots() const
{
    std::vector<TeamRecord> out;
    forEachSlot(slotBytes(), [&](std::string_view record) {
        out.push_back(TeamRecord::decode(record));
        return true;
    });
    return out;
}

void TeamList::fillPage()
{
    m_view.lblDantai.fill(std::string());
    const int first = m_view.page * kTeamPlaces;
    // Only the code of every slot is decoded, and the short name of those on the page.
    forEachSlot(slotBytes(), [&](std::string_view record) {
        const std::string bango = store::bytes::getText(record, team::Bango);
        const double n = num::val(text::right(bango, 3));
        if (n < first || n >= first + kTeamPlaces)
            return true;
        // A later slot with the same place shows over an earlier one.
        const double j = num::roundHalfEven(num::val(text::right(bango, 2)));
        if (j >= 0 && j < kTeamPlaces)
            m_view.lblDantai[static_cast<std::size_t>(j)]
                = text::shown(store::bytes::getText(record, team::Danmei2));
        return true;
    });
}

void TeamList::activated()
{
    guarded([this] {
        open();
        fillPage();
    });
}

void TeamList::pageClicked(int page)
{
    if (page < 0 || page >= kTeamPages)
        return;
    m_view.page = page;
    activated();
}

void TeamList::hovered(int place)
{
    if (place < 0 || place >= kTeamPlaces)
        return;
    m_view.lblKanriDan = num::str(std::int64_t {m_view.page * kTeamPlaces + place}) + " "
        + m_view.lblDantai[static_cast<std::size_t>(place)];
}

std::optional<TeamEdit> TeamList::placeDoubleClicked(int place)
{
    // Teams are not edited on downloaded data.
    if (m_wv.webMode || place < 0 || place >= kTeamPlaces)
        return std::nullopt;
    std::optional<TeamEdit> edit;
    guarded([&] {
        open();
        if (m_count < 0)
            throw Error(
                ErrorNumber::SubscriptOutOfRange, m_path + " 件数 " + std::to_string(m_count));
        const std::string code = teamCode(m_prefCode, m_view.page * kTeamPlaces + place);
        // Slot 1 of a file without teams counts as an existing, empty team, so the first new
        // team goes into slot 2.
        if (m_count == 0)
            m_count = 1;
        // The code is digits: its bytes are equal to a slot's exactly when the texts are.
        const std::string wanted = platform::cp932::encodeField(code, team::Bango.width);
        std::int16_t slot = 0;
        std::int16_t t = 0;
        forEachSlot(slotBytes(), [&](std::string_view record) {
            ++t;
            if (record.substr(team::Bango.offset, team::Bango.width) != wanted)
                return true;
            slot = t;
            return false;
        });
        if (slot == 0) {
            slot = num::checkedInt16(std::int64_t {m_count} + 1);
            m_count = slot;
        }
        edit = TeamEdit {
            code, num::str(std::int64_t {slot}) + "/" + num::str(std::int64_t {m_count}), slot};
    });
    return edit;
}

void TeamList::print(platform::Printer& printer)
{
    std::vector<TeamRecord> listed;
    forEachSlot(slotBytes(), [&](std::string_view record) {
        if (store::bytes::getInt32(record, team::Torbi) == kListedMonth)
            listed.push_back(TeamRecord::decode(record));
        return true;
    });
    printTeamList(printer, listed);
}

void TeamList::close()
{
    m_file.close();
}

TeamRecord TeamList::readSlot(std::int16_t slot) const
{
    if (m_file.isOpen())
        return store::ReadTeam(m_file, slot);
    // No team file yet: every slot reads as zero bytes, which show as a team without sports.
    TeamRecord t = TeamRecord::decode(std::string(team::kLength, '\0'));
    t.Shubetu = "000000";
    return t;
}

void TeamList::writeSlot(std::int16_t slot, const TeamRecord& t)
{
    open();
    if (!m_file.isOpen())
        m_file.open(m_wv.host(m_path), team::kLength);
    store::WriteTeam(m_file, m_count, slot, t);
}

} // namespace swimreg::teams
