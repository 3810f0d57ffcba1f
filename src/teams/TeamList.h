// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {
class Printer;
}

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::teams {

inline constexpr int kTeamPages = 10;
inline constexpr int kTeamPlaces = 100;

// What frmKanriDan shows that changes.
struct TeamListView {
    int page = 0; // the page whose button cmdPage(page) is disabled
    std::array<std::string, kTeamPlaces> lblDantai; // short names of the page's places
    std::string lblKanriDan; // the hover line
    // What could not be read or written, for the operator; empty when all went well. Told in the
    // window rather than in a message box: the page is filled on every activation, and a box
    // would activate the window again.
    std::string problem;
};

// What the team data window is given for a double-clicked place.
struct TeamEdit {
    std::string txtBango; // the team code of the place
    std::string lblRecord; // " slot/ count"
    std::int16_t slot = 0;
};

// The team list frmKanriDan: the teams of one prefecture on ten pages of a hundred numbered
// places, the double-click that finds or creates a team for frmDantai, and the printed list of the
// teams registered in April 2004. The list keeps the team file of the prefecture that was current
// when it was opened; frmDantai writes through it.
class TeamList {
public:
    static constexpr std::string_view caption = "登録団体";
    static constexpr std::string_view printCaption = "印刷"; // cmdInsatu
    // The registration month whose teams the printed list holds.
    static constexpr std::int32_t kListedMonth = 200404;

    // Loading: the team file of the current prefecture (the work copy in web mode) is opened and
    // its count read; a missing file is a prefecture without teams and is created only when the
    // first team is written. Page 0 is shown.
    explicit TeamList(store::WorkingValues& wv);

    // Every activation of the window fills the current page again.
    void activated();
    void pageClicked(int page);
    // The mouse over lblBango(place) or lblDantai(place).
    void hovered(int place);
    // The team of the place, found or made (the count is raised for a new one); nothing in web
    // mode or when the team file cannot be read.
    std::optional<TeamEdit> placeDoubleClicked(int place);
    // cmdInsatu: one line per team registered in April 2004; the job ends even when there is
    // none. Errors end the printout and are thrown.
    void print(platform::Printer& printer);
    // The window closes: so does the team file.
    void close();

    const TeamListView& view() const { return m_view; }
    const std::string& prefectureCode() const { return m_prefCode; }
    std::int16_t teamCount() const { return m_count; }

    // For frmDantai: a slot as the team window shows it, and a slot written with the count in
    // memory into the header (the file is created when it is missing).
    store::TeamRecord readSlot(std::int16_t slot) const;
    void writeSlot(std::int16_t slot, const store::TeamRecord& team);

    // Slots 1..count as stored (a slot beyond the end of the file reads as zero bytes).
    std::vector<store::TeamRecord> teamSlots() const;

private:
    // Opens the team file when it is there and not yet open; an open one gives its count again.
    void open();
    std::int16_t headerCount() const;
    // Slots 1..count in one read.
    std::string slotBytes() const;
    void fillPage();
    // Runs an event; an error is told in the view and leaves the window usable.
    bool guarded(const std::function<void()>& event);

    store::WorkingValues& m_wv;
    std::string m_path; // Windows form of the team file
    std::string m_prefCode;
    platform::RecordFile m_file;
    std::int16_t m_count = 0;
    TeamListView m_view;
};

// The 団体 code of place n (0..999) of a prefecture: the code followed by three digits.
std::string teamCode(std::string_view prefCode, int n);

// The lines of the printed list (code, short name, registration month) for the given slots.
void printTeamList(platform::Printer& printer, const std::vector<store::TeamRecord>& slots);

} // namespace swimreg::teams
