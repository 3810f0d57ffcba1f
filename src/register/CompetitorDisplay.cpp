// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/CompetitorDisplay.h"

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "register/FieldEntry.h"
#include "store/Codes.h"
#include "store/Dates.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <map>
#include <optional>

namespace swimreg::reg {

using platform::Error;
using platform::RecordFile;
namespace num = platform::num;
namespace text = platform::text;

namespace {

// The team files of one display: each opened once, on a handle of its own, whatever the number
// of affiliations that need it.
class TeamNames {
public:
    TeamNames(const store::WorkingValues& wv, std::vector<std::string>& problems)
        : m_wv(wv)
        , m_problems(problems)
    {
    }

    struct Names {
        std::string name;
        std::string kana;
    };

    // The team's short name and short kana from the team file of the prefecture the code starts
    // with (the work copy in web mode); nothing when no team has the code.
    std::optional<Names> find(const std::string& code)
    {
        const std::string& slots = teamsOf(text::left(code, 2));
        for (std::size_t at = 0; at + store::team::kLength <= slots.size();
             at += store::team::kLength) {
            const std::string_view record
                = std::string_view(slots).substr(at, store::team::kLength);
            if (store::bytes::getText(record, store::team::Bango) == code)
                return Names {text::shown(store::bytes::getText(record, store::team::Danmei2)),
                    text::shown(store::bytes::getText(record, store::team::Kana2))};
        }
        return std::nullopt;
    }

private:
    const std::string& teamsOf(const std::string& prefCode)
    {
        // The same paths the shared team-file routine opens with that prefecture current.
        store::WorkingValues scratch(m_wv.drives);
        scratch.dataFolder = m_wv.dataFolder;
        scratch.webMode = m_wv.webMode;
        scratch.prefCode = prefCode;
        const std::string path = store::teamFilePath(scratch);
        if (const auto it = m_slots.find(path); it != m_slots.end())
            return it->second;
        std::string& slots = m_slots[path];
        try {
            store::OpenTeamFile(scratch);
            const auto records
                = static_cast<std::int64_t>(scratch.teamFile.size() / store::team::kLength);
            const std::int64_t present
                = std::max<std::int64_t>(0, records - store::team::kFirstRecordOffset);
            const std::int64_t count = std::min<std::int64_t>(scratch.teamCount, present);
            if (count > 0)
                slots = scratch.teamFile.readRange(
                    store::team::kFirstRecordOffset + 1, static_cast<std::size_t>(count));
        } catch (const Error& e) {
            // A prefecture this installation keeps no teams for simply has no names to show;
            // only a team file that is there and cannot be read is worth a message.
            const bool absent = e.number() == static_cast<int>(platform::ErrorNumber::PathNotFound)
                || e.number() == static_cast<int>(platform::ErrorNumber::FileNotFound);
            if (!absent)
                m_problems.push_back(e.what());
        }
        return slots;
    }

    const store::WorkingValues& m_wv;
    std::vector<std::string>& m_problems;
    std::map<std::string, std::string> m_slots;
};

// Basho.dat opened once per display; each read leaves the venue count and name in the working
// values as the shared venue routine does.
class Venues {
public:
    Venues(store::WorkingValues& wv, std::vector<std::string>& problems)
        : m_wv(wv)
        , m_problems(problems)
    {
        try {
            m_file.open(wv.host(store::dataFilePath(wv, "Basho.dat")), store::venue::kLength,
                RecordFile::Mode::ReadOnly);
            m_count = num::checkedInt16(store::bytes::getInt32(m_file.read(1), 0));
        } catch (const Error& e) {
            m_file.close();
            m_problems.push_back(e.what());
        }
    }

    std::string name(std::int32_t venue)
    {
        if (!m_file.isOpen())
            return {};
        try {
            const std::int64_t record = num::checkedInt16(std::int64_t {venue} + 1);
            std::string name = store::VenueRecord::decode(m_file.read(record)).name;
            m_wv.venueCount = m_count;
            m_wv.venueName = name;
            return text::shown(name);
        } catch (const Error& e) {
            if (!m_reported)
                m_problems.push_back(e.what());
            m_reported = true;
            return {};
        }
    }

private:
    store::WorkingValues& m_wv;
    std::vector<std::string>& m_problems;
    RecordFile m_file;
    std::int16_t m_count = 0;
    bool m_reported = false;
};

} // namespace

std::string dateText(std::int32_t date)
{
    return store::hyphenDate(date);
}

std::string monthText(std::int32_t month)
{
    return month == 0 ? std::string() : store::separatedDate(month, 6, "-");
}

std::string timeText(std::int32_t time)
{
    // The time box is emptied rather than filled with blanks.
    const std::string s = store::timeText(time);
    return s.back() == ' ' ? std::string() : s;
}

std::string affiliationWhenSetText(
    std::string_view code, const std::array<std::string, store::kAffiliations>& teamNames)
{
    if (const int slot = store::affiliationTeamSlot(code); slot >= 0)
        return teamNames[static_cast<std::size_t>(slot)];
    return std::string(store::affiliationLevel(code));
}

CompetitorDisplay displayCompetitor(store::WorkingValues& wv, std::string_view today)
{
    const store::CompetitorRecord& r = wv.current;
    CompetitorDisplay d;
    d.txtBango = text::shown(r.Bango);
    d.txtNamae = text::shown(r.Namae);
    d.txtKanamei = text::shown(r.Kanamei);
    d.txtSeinen = dateText(r.Seinen);
    d.txtSei = text::shown(r.Sei);
    d.lblSei = std::string(store::sexLabel(r.Sei));
    d.txtGakunen = num::str(std::int64_t {r.Gakunen});
    // Age and grade of an implausible birth date or grade offset overflow: the label stays empty.
    // Without a birth date (a new competitor) the age would be the current year: none is shown.
    try {
        if (r.Seinen != 0)
            d.lblTosi = num::str(std::int64_t {store::AgeAt(r.Seinen, today)}) + " ";
    } catch (const Error&) {
    }
    try {
        d.lblGakunen = store::GradeLabel(r.Seinen, r.Gakunen, today) + " ";
    } catch (const Error&) {
    }
    for (std::size_t k = 0; k < d.chkShubetu.size(); ++k)
        d.chkShubetu[k] = text::mid(r.Shubetu, k + 1, 1) == "1";

    TeamNames teams(wv, d.problems);
    for (std::size_t i = 0; i < store::kAffiliations; ++i) {
        d.txtShozoku[i] = text::shown(r.Shozoku[i]);
        if (num::val(r.Shozoku[i]) == 0)
            continue;
        if (const auto names = teams.find(r.Shozoku[i])) {
            d.lblShozoku[i] = names->name;
            d.lblKanshozoku[i] = names->kana;
        }
    }

    d.txtZYuu = postcodeText(text::shown(r.ZYuu));
    d.txtZZusho1 = text::shown(r.ZZusho1);
    d.txtZZusho2 = text::shown(r.ZZusho2);
    d.txtZDen = text::shown(r.ZDen);
    d.txtKYuu = postcodeText(text::shown(r.KYuu));
    d.txtKZusho1 = text::shown(r.KZusho1);
    d.txtKZusho2 = text::shown(r.KZusho2);
    d.txtKDen = text::shown(r.KDen);
    d.txtShoribi = monthText(r.Shoribi);
    d.txtTavoru = monthText(r.Tavoru);
    d.txtIdbi = monthText(r.Idbi);

    const auto course = static_cast<std::size_t>(wv.course == 0 ? 0 : 1);
    Venues venues(wv, d.problems);
    for (std::size_t e = 0; e < store::kEvents; ++e) {
        d.txtKiroku[e] = timeText(r.Kiroku[course][e]);
        d.txtKizitu[e] = dateText(r.Kizitu[course][e]);
        d.txtBasho[e] = venues.name(r.Basho[course][e]);
        d.txtSho[e] = affiliationWhenSetText(r.Sho[course][e], d.lblShozoku);
    }
    d.txtImgNo = text::shown(r.ImgNo);
    return d;
}

std::string photoPath(const store::WorkingValues& wv)
{
    const double number = num::val(wv.current.ImgNo);
    if (number == 0 || number == 99999)
        return std::string(store::kFixedControlFolder) + "dsc9999.jpg";
    return store::sexFolderPath(wv) + "img\\dsc" + wv.current.ImgNo + ".jpg";
}

} // namespace swimreg::reg
