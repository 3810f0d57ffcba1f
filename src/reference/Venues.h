// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::reference {

inline constexpr int kVenuePages = 10;
inline constexpr int kVenuePlaces = 100;

// What frmKanriBasho shows that changes.
struct VenueListView {
    int page = 0;
    std::array<std::string, kVenuePlaces> lblDantai; // names of venues page × 100 + i
};

// What the edit window frmBasho starts with.
struct VenueEdit {
    std::string txtNo;
    std::string txtBasho;
};

// The venue list frmKanriBasho with its edit window frmBasho: the venue names of Basho.dat a
// hundred to a page; closing the edit window always writes the name under the number its
// txtNo holds then. Errors are thrown and end the event.
class VenueList {
public:
    static constexpr std::string_view caption = "競技会場所";
    static constexpr std::string_view editCaption = "場所修正";

    explicit VenueList(store::WorkingValues& wv);

    // Opening the window shows page 0.
    void open();
    void pageClicked(int page);
    // Double-click on lblDantai(place): the venue of that place for the edit window.
    VenueEdit placeDoubleClicked(int place) const;
    // The edit window closed, by any means: the name written as venue txtNo (rounded to 16
    // bits; beyond that range the write fails), then the page shown again.
    void editClosed(std::string_view txtNo, std::string_view txtBasho);

    const VenueListView& view() const { return m_view; }

private:
    void showPage();

    store::WorkingValues& m_wv;
    VenueListView m_view;
};

// Venues 1..count of Basho.dat (the work copy in web mode) with their names as shown (a venue
// never written is blank), read at once; none
// when there is no venue file yet. The count in memory becomes the file's.
std::vector<std::pair<int, std::string>> readVenues(store::WorkingValues& wv);

} // namespace swimreg::reference
