// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/Venues.h"

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace swimreg::reference {

namespace num = platform::num;
namespace venue = store::venue;
using platform::RecordFile;

namespace {

// Venues first..last (1-based, clipped to the count in the file) of the venue file, or nothing
// when there is no venue file yet; the count in memory becomes the file's, as a venue read makes
// it.
std::vector<std::pair<int, std::string>> venuesBetween(
    store::WorkingValues& wv, int first, int last)
{
    std::vector<std::pair<int, std::string>> out;
    const auto path = wv.host(store::dataFilePath(wv, "Basho.dat"));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return out;
    const RecordFile file(path, venue::kLength, RecordFile::Mode::ReadOnly);
    const std::int16_t count = num::checkedInt16(store::bytes::getInt32(file.read(1), 0));
    wv.venueCount = count;
    first = std::max(first, 1);
    last = std::min<int>(last, count);
    if (first > last)
        return out;
    const auto n = static_cast<std::size_t>(last - first + 1);
    const std::string all = file.readRange(first + 1, n);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.emplace_back(first + static_cast<int>(i),
            platform::text::shown(store::VenueRecord::decode(
                std::string_view(all).substr(i * venue::kLength, venue::kLength))
                                      .name));
    return out;
}

} // namespace

std::vector<std::pair<int, std::string>> readVenues(store::WorkingValues& wv)
{
    return venuesBetween(wv, 1, std::numeric_limits<std::int16_t>::max());
}

VenueList::VenueList(store::WorkingValues& wv)
    : m_wv(wv)
{
}

void VenueList::open()
{
    m_view.page = 0;
    showPage();
}

void VenueList::showPage()
{
    m_view.lblDantai.fill(std::string());
    // The page is bounded by the count the venue file holds: a count in memory that no venue
    // read has set yet would hide every venue.
    const int first = m_view.page * kVenuePlaces;
    for (auto& [v, name] : venuesBetween(m_wv, first, first + kVenuePlaces - 1))
        m_view.lblDantai[static_cast<std::size_t>(v - first)] = std::move(name);
}

void VenueList::pageClicked(int page)
{
    if (page < 0 || page >= kVenuePages)
        return;
    m_view.page = page;
    showPage();
}

VenueEdit VenueList::placeDoubleClicked(int place) const
{
    const auto i = static_cast<std::size_t>(std::clamp(place, 0, kVenuePlaces - 1));
    return {std::to_string(m_view.page * kVenuePlaces + static_cast<int>(i)), m_view.lblDantai[i]};
}

void VenueList::editClosed(std::string_view txtNo, std::string_view txtBasho)
{
    m_wv.venueName = std::string(txtBasho);
    store::WriteVenue(m_wv, num::toInt16(num::val(txtNo)));
    showPage();
}

} // namespace swimreg::reference
