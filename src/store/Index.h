// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The five index files beside kozin.dat: their keys, the shared Shell sort, the binary search of
// the four searchable orders, putting the active index on the current competitor and the rebuild.
//
// Keys are UTF-8 text compared byte by byte: UTF-8 byte order is code point order, a shorter key
// that is a prefix of a longer one sorts first, and a prefix of n characters is a prefix of bytes
// ending on a character boundary, so no conversion to code points is needed anywhere.
namespace swimreg::store {

// One index file: its name and key width; an entry is the key followed by a 32-bit competitor
// number, record 1 holds the entry count and zero bytes.
struct IndexLayout {
    std::string_view fileName;
    std::size_t keyWidth;

    constexpr std::size_t recordLength() const { return keyWidth + 4; }
};

namespace index {
inline constexpr IndexLayout B {"IndexB.dat", 7}; // sort order 0, Bango
inline constexpr IndexLayout K {"IndexK.dat", 16}; // sort order 1, Kanamei
inline constexpr IndexLayout T {"IndexT.dat", 9}; // sort order 2, birth text + Sei
inline constexpr IndexLayout Q {"IndexQ.dat", 14}; // sort order 3, old number
inline constexpr IndexLayout N {"IndexN.dat", 16}; // no sort order, birth text + squeezed name
} // namespace index

// The index of a sort order 0..3, or nullptr for any other order.
const IndexLayout* layoutOfSortOrder(int sortOrder);

// Parts of the keys, from a record's decoded fields (text fields padded to their width).
// The birth date as number-to-text with its sign blank, of which the last 8 characters remain:
// "19991122" for a date, " 0" for none.
std::string birthText(std::int32_t seinen);
// Team number, birth text and sex digit: the key of IndexQ.dat.
std::string oldNumberKey(std::string_view shozoku, std::int32_t seinen, std::string_view sei);
// Whether an affiliation field names a team: its numeric value is not 0.
bool hasAffiliation(std::string_view shozoku);

// The name with control characters, half-width and full-width spaces removed.
std::string SqueezeName(std::string_view name);
// The trimmed name up to its first half-width space, then up to its first full-width space.
std::string FamilyName(std::string_view name);

// The gaps of the shared Shell sort of n elements, largest first: 2^t - 1 below the first power
// of two above n, halved (7, 3, 1 for 10 elements).
std::vector<std::size_t> shellGaps(std::size_t n);

// The shared Shell sort: for each gap g and i = 1 .. n - g, the element at i + g is exchanged
// with the one g before it as long as it is not strictly greater. Equal elements are exchanged,
// so the order of equal keys depends on these exact steps; every index file is sorted by them so
// that files match those of other installations byte for byte.
//
// Each pass is an insertion sort of every chain of elements g apart in which an element moves in
// front of all the equal ones before it: the chain ends sorted, equal elements in the reverse of
// their order before the pass. So a pass is computed by handing out each chain's places in
// order: the elements by key, equal keys from the last position to the first, each taking the
// next place of its chain. That costs the same for any mix of equal keys, where the exchanges
// would be quadratic in a register with thousands of competitors of one key.
//
// The result for elements whose keys have these ranks (equal keys, equal ranks; smaller keys,
// smaller ranks): the element at each position after the sort.
std::vector<std::uint32_t> shellSortOrder(std::span<const std::uint32_t> ranks);

// The shared Shell sort of the elements, greater(x, y) saying x > y: a plain sort ranks them,
// then the passes are computed on the ranks.
template<typename T, typename Greater> void shellSort(std::span<T> a, Greater&& greater)
{
    const std::size_t n = a.size();
    std::vector<std::uint32_t> byKey(n);
    for (std::size_t i = 0; i < n; ++i)
        byKey[i] = static_cast<std::uint32_t>(i);
    std::sort(byKey.begin(), byKey.end(),
        [&](std::uint32_t x, std::uint32_t y) { return greater(a[y], a[x]); });
    std::vector<std::uint32_t> ranks(n);
    for (std::size_t i = 1; i < n; ++i)
        ranks[byKey[i]] = ranks[byKey[i - 1]] + (greater(a[byKey[i]], a[byKey[i - 1]]) ? 1 : 0);
    std::vector<T> sorted;
    sorted.reserve(n);
    for (const std::uint32_t element : shellSortOrder(ranks))
        sorted.push_back(std::move(a[element]));
    std::move(sorted.begin(), sorted.end(), a.begin());
}

// Sorts the first n keys together with their numbers (position 1 is element 0).
void SortKeys(std::vector<std::string>& keys, std::vector<std::int32_t>& numbers, std::size_t n);

// One entry of an index file.
struct IndexEntry {
    std::string key; // decoded, padded with spaces to the key width in characters
    std::int32_t number = 0;
};
IndexEntry decodeIndexEntry(std::string_view record, const IndexLayout& layout);
// The header's entry count, limited to the entries the file holds (a negative count is 0), so
// that a damaged header cannot send a search or a scan past the end of the file.
std::int32_t readEntryCount(const platform::RecordFile& file);

// Closes the active index and opens the one of the sort order with its entry count; a sort order
// above 3 leaves no index open and the count 0.
void OpenActiveIndex(WorkingValues& wv);

// Binary searches comparing the first len(key) characters of each entry's key. A hit sets the
// index position and the current competitor number from the entry and returns true. Misses:
// FindByNumber and FindByKana set both to 0; FindByOldNumber sets the position to the entry count
// and the number to 0; FindByBirth sets the position to the entry count and keeps the number.
bool FindByNumber(WorkingValues& wv, std::string_view key);
bool FindByKana(WorkingValues& wv, std::string_view key);
bool FindByBirth(WorkingValues& wv, std::string_view key);
bool FindByOldNumber(WorkingValues& wv, std::string_view key);

// An index file read whole into memory, for a command that makes many lookups in an index that
// does not change while it runs. A search gives exactly what the Find routine of that file
// would, without reading the file at every step.
class IndexSnapshot {
public:
    // Opens the file as the Find routines do (a missing file is created empty).
    IndexSnapshot(const WorkingValues& wv, const IndexLayout& layout);

    std::int32_t count() const { return m_count; }
    // The competitor number of the entry the binary search hits, or 0 on a miss.
    std::int32_t find(std::string_view key) const;

private:
    const IndexLayout* m_layout;
    std::string m_entries; // entries 1..count, as stored
    std::int32_t m_count = 0;
};

// Opens the active index and puts the index position on the current competitor's entry: the
// search by its key, then the entries within 10 of where it stopped, then all entries. When the
// competitor is not in the index the position stays where the search left it and the current
// competitor number is kept, so that the competitor shown stays the one edits are written to.
void LocateCurrent(WorkingValues& wv);

// Rebuilds the five index files of the register of the current prefecture and sex in the data
// folder, reading kozin.dat once. Entries of an older, longer index file past the new count stay
// in the file. The index count is left at the count of IndexQ.dat. A register count below 0 is
// error 9 and one beyond the records the file holds error 62, both before anything is written.
void RebuildIndexes(WorkingValues& wv);

} // namespace swimreg::store
