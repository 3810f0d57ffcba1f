// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/Adjustment.h"

#include "exchange/IndexWalk.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Store.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace swimreg::exchange {

namespace {

using platform::Error;
using platform::ErrorNumber;
using store::CompetitorRecord;
namespace competitor = store::competitor;

constexpr std::size_t kChunkRecords = 1024;
constexpr char kDeleted = '1';

// Calls visit(k, bytes) for competitors 1 .. count of the open register, a chunk at a time.
template<typename Visit> void forEachCompetitor(const store::WorkingValues& wv, Visit&& visit)
{
    const std::int32_t count = store::checkedRegisterCount(wv.registerFile, wv.registerCount);
    for (std::int32_t first = 1; first <= count;) {
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(kChunkRecords, std::int64_t {count} - first + 1));
        const std::string chunk
            = wv.registerFile.readRange(std::int64_t {first} + competitor::kFirstRecordOffset, n);
        for (std::size_t i = 0; i < n; ++i, ++first) {
            visit(first,
                std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength));
        }
    }
}

void storeCompetitor(store::WorkingValues& wv, std::int32_t k, const CompetitorRecord& r)
{
    wv.registerFile.write(std::int64_t {k} + competitor::kFirstRecordOffset, r.encode());
}

// Changed competitors stored a run of consecutive ones at a time: one write where most change.
class RunWriter {
public:
    explicit RunWriter(store::WorkingValues& wv)
        : m_wv(wv)
    {
    }
    void store(std::int32_t k, const CompetitorRecord& r)
    {
        if (!m_run.empty() && k != m_next)
            flush();
        if (m_run.empty())
            m_first = k;
        m_run += r.encode();
        m_next = k + 1;
        if (m_run.size() >= kChunkRecords * competitor::kLength)
            flush();
    }
    void flush()
    {
        if (m_run.empty())
            return;
        m_wv.registerFile.writeRange(
            std::int64_t {m_first} + competitor::kFirstRecordOffset, m_run);
        m_run.clear();
    }

private:
    store::WorkingValues& m_wv;
    std::string m_run;
    std::int32_t m_first = 0;
    std::int32_t m_next = 0;
};

// Empties other slot `s` when it equals the slot `to` (0 main, 1 sub) and points the best
// records of slot s at it.
bool clearRepeatedSlot(CompetitorRecord& r, int s, int to, CleaningSummary& summary)
{
    if (r.Shozoku[s] != r.Shozoku[to])
        return false;
    bool changed = false;
    if (r.Shozoku[s] != platform::text::spaces(competitor::ShozokuWidth)) {
        r.Shozoku[s] = platform::text::spaces(competitor::ShozokuWidth);
        ++summary.slotsCleared;
        changed = true;
    }
    const std::string slotDigit(1, static_cast<char>('1' + s));
    const std::string toDigit(1, static_cast<char>('1' + to));
    for (auto& course : r.Sho) {
        for (std::string& sho : course) {
            if (sho == slotDigit) {
                sho = toDigit;
                ++summary.recordsRepointed;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

bool cleanTeamSlots(CompetitorRecord& r, CleaningSummary& summary)
{
    bool changed = false;
    for (int s = 2; s < store::kAffiliations; ++s) {
        changed = clearRepeatedSlot(r, s, 0, summary) || changed;
        changed = clearRepeatedSlot(r, s, 1, summary) || changed;
    }
    return changed;
}

CleaningSummary CleanTeamSlots(store::WorkingValues& wv)
{
    store::OpenRegister(wv);
    CleaningSummary summary;
    RunWriter writer(wv);
    forEachCompetitor(wv, [&](std::int32_t k, std::string_view bytes) {
        ++summary.competitors;
        // Most competitors repeat nothing: only the five slots are decoded to find out.
        std::array<std::string, store::kAffiliations> slots;
        for (int n = 0; n < store::kAffiliations; ++n)
            slots[n] = store::bytes::getText(bytes, competitor::shozoku(n));
        bool repeats = false;
        for (int s = 2; s < store::kAffiliations; ++s)
            repeats = repeats || slots[s] == slots[0] || slots[s] == slots[1];
        if (!repeats)
            return;
        CompetitorRecord r = CompetitorRecord::decode(bytes);
        if (!cleanTeamSlots(r, summary))
            return;
        writer.store(k, r);
        ++summary.rewritten;
    });
    writer.flush();
    store::RebuildIndexes(wv);
    return summary;
}

void mergeCompetitor(CompetitorRecord& into, const CompetitorRecord& from)
{
    if (platform::num::val(into.Bango) == 0)
        into.Bango = from.Bango;
    if (into.Tavoru == 0)
        into.Tavoru = from.Tavoru;
    for (int n = 0; n < store::kAffiliations; ++n) {
        if (platform::num::val(into.Shozoku[n]) == 0)
            into.Shozoku[n] = from.Shozoku[n];
    }
    for (int c = 0; c < store::kCourses; ++c) {
        for (int e = 0; e < store::kEvents; ++e) {
            const std::int32_t mine = into.Kiroku[c][e];
            const std::int32_t theirs = from.Kiroku[c][e];
            if (mine == 0 || (theirs != 0 && theirs < mine)) {
                into.Kiroku[c][e] = theirs;
                into.Kizitu[c][e] = from.Kizitu[c][e];
                into.Basho[c][e] = from.Basho[c][e];
                into.Sho[c][e] = from.Sho[c][e];
            }
        }
    }
}

MergeSummary MergeDuplicates(store::WorkingValues& wv)
{
    store::OpenRegister(wv);
    const std::int32_t count = store::checkedRegisterCount(wv.registerFile, wv.registerCount);
    const platform::RecordFile index(wv.host(store::registerFilePath(wv, store::index::K.fileName)),
        store::index::K.recordLength(), platform::RecordFile::Mode::ReadOnly);
    const std::string indexName = index.path().filename().string();

    // Only competitors in runs of equal kana can merge: the walk keeps those entries, each run
    // opened by the entry before its first equal key.
    struct RunEntry {
        std::int32_t number;
        bool opensRun;
        std::string kana;
    };
    std::vector<RunEntry> runs;
    std::int32_t previousNumber = 0;
    std::string previousKey;
    bool previousKept = false;
    walkIndex(
        index, store::index::K, [&](std::int32_t, const store::IndexEntry& entry, bool sameKey) {
            if (sameKey) {
                if (!previousKept)
                    runs.push_back({previousNumber, true, previousKey});
                runs.push_back({entry.number, false, entry.key});
            }
            previousKept = sameKey;
            previousNumber = entry.number;
            previousKey = entry.key;
        });

    // Every competitor of a run read in the one pass over the register, with every mark.
    std::unordered_map<std::int32_t, CompetitorRecord> records;
    for (const RunEntry& e : runs) {
        if (e.number < 1 || e.number > count)
            throw Error(ErrorNumber::BadRecordNumber,
                indexName + " の競技者 " + std::to_string(e.number) + " は登録数 "
                    + std::to_string(count) + " を越えています（索引を作り直してください）");
        if (!records.emplace(e.number, CompetitorRecord {}).second)
            throw Error(ErrorNumber::BadRecordNumber,
                indexName + " に競技者 " + std::to_string(e.number)
                    + " が２度あります（索引を作り直してください）");
    }
    std::vector<char> marks(static_cast<std::size_t>(count) + 1, '\0');
    forEachCompetitor(wv, [&](std::int32_t k, std::string_view bytes) {
        marks[static_cast<std::size_t>(k)] = bytes[competitor::DeletionMark];
        if (auto it = records.find(k); it != records.end())
            it->second = CompetitorRecord::decode(bytes);
    });
    for (const RunEntry& e : runs) {
        if (records.at(e.number).Kanamei != e.kana)
            throw Error(ErrorNumber::BadRecordNumber,
                indexName + " のフリカナが競技者 " + std::to_string(e.number)
                    + " と違います（索引を作り直してください）");
    }

    MergeSummary summary;
    std::vector<std::int32_t> changed;
    CompetitorRecord* reference = nullptr;
    std::int32_t referenceNumber = 0;
    for (const RunEntry& e : runs) {
        CompetitorRecord& r = records.at(e.number);
        if (e.opensRun || r.Seinen != reference->Seinen) {
            reference = &r;
            referenceNumber = e.number;
            continue;
        }
        mergeCompetitor(*reference, r);
        // A mark left by a merge that stopped before its compaction must not take the person
        // away now that this record holds what the others had.
        if (reference->deletionMark == kDeleted) {
            reference->deletionMark = '\0';
            marks[static_cast<std::size_t>(referenceNumber)] = '\0';
        }
        r.deletionMark = kDeleted;
        marks[static_cast<std::size_t>(e.number)] = kDeleted;
        if (changed.empty() || changed.back() != referenceNumber)
            changed.push_back(referenceNumber);
        changed.push_back(e.number);
        ++summary.merged;
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const std::int32_t k : changed)
        storeCompetitor(wv, k, records.at(k));

    // The gaps are filled from the end: the record at the last position moves into the gap, so
    // only as many records move as were removed.
    std::int32_t n = count;
    for (std::int32_t p = count; p >= 1; --p) {
        if (marks[static_cast<std::size_t>(p)] != kDeleted)
            continue;
        if (p != n) {
            wv.registerFile.write(std::int64_t {p} + competitor::kFirstRecordOffset,
                wv.registerFile.read(std::int64_t {n} + competitor::kFirstRecordOffset));
        }
        --n;
    }
    wv.registerCount = n;
    store::WriteRegisterCount(wv);
    summary.removed = count - n;
    summary.remaining = n;
    store::RebuildIndexes(wv);
    return summary;
}

} // namespace swimreg::exchange
