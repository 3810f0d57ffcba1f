// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "exchange/EntryFile.h"
#include "exchange/EntryImport.h"
#include "platform/Dialogs.h"
#include "platform/RecordFile.h"
#include "store/Index.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>

namespace {

using namespace swimreg;
namespace fs = std::filesystem;

// Generates, for each register size asked for, a register with its indexes and an entry file of 10
// 000 entries, then times importEntries against a floor of the reads and writes no import can
// avoid. installation() builds one Installation per size on first use and keeps it for both
// benchmarks of that size. Only kozin.dat is copied back before each run. main pairs the import
// with its floor so FloorReporter prints their ratios.
constexpr int kEntries = 10000;

// Half-width katakana syllables for generated kana names.
const char* const kSyllables[] = {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "ｻ", "ｼ", "ｽ",
    "ｾ", "ｿ", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ", "ﾏ", "ﾐ",
    "ﾑ", "ﾒ", "ﾓ", "ﾔ", "ﾕ", "ﾖ", "ﾗ", "ﾘ"};

// Each syllable is picked by rng() modulo the 40 entries of kSyllables.
std::string kana(std::mt19937& rng, int syllables)
{
    std::string out;
    for (int i = 0; i < syllables; ++i)
        out += kSyllables[rng() % std::size(kSyllables)];
    return out;
}

// yyyymmdd with year 1950..2014, month 1..12 and day 1..28; e.g. year offset 10, month 3, day 5
// gives 19600305.
std::int32_t birth(std::mt19937& rng)
{
    return static_cast<std::int32_t>(
        (1950 + rng() % 65) * 10000 + (1 + rng() % 12) * 100 + 1 + rng() % 28);
}

// A register of ken13 otoko with `size` competitors and its indexes, and an entry file of
// 10 000 entries: a sixth found by registration number, a sixth by old number, a sixth only by
// the walk over birth date and kana, and the other half new.
struct Installation {
    explicit Installation(int size)
    {
        // mkdtemp replaces the X's in place and creates the folder.
        char pattern[] = "/tmp/swimreg-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        store::WorkingValues wv {platform::Drives(root)};
        fs::create_directories(root / "c" / "data");
        wv.dataFolder = "c:\\data\\";
        // All managed flags are '0' except the thirteenth (index 12). They are written out so that
        // each iteration's fresh WorkingValues reads them back with ReadManagedPrefectures.
        wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        wv.managedFlags[12] = '1';
        store::WriteManagedPrefectures(wv);
        wv.prefCode = "13";
        store::OpenRegister(wv);

        std::mt19937 rng(7);
        std::vector<store::CompetitorRecord> all;
        std::string records;
        // Numbers run 1000001 .. 1000000 + size in register order.
        for (int k = 1; k <= size; ++k) {
            store::CompetitorRecord r = store::CompetitorRecord::empty();
            r.Bango = std::to_string(1000000 + k);
            r.Kanamei = kana(rng, 3 + static_cast<int>(rng() % 3));
            r.Seinen = birth(rng);
            r.Sei = "1";
            r.Shozoku[0] = "13" + std::to_string(100 + rng() % 500);
            records += r.encode();
            all.push_back(store::CompetitorRecord::decode(r.encode()));
        }
        // Records are written from record position 11 and the 32-bit count header at position 1,
        // before the indexes are rebuilt from the open register.
        wv.registerFile.writeRange(11, records);
        wv.registerFile.write(1, store::countHeader32(store::competitor::kLength, size));
        wv.registerCount = size;
        store::RebuildIndexes(wv);
        wv.registerFile.close();
        kozin = root / "c" / "data" / "ken13" / "Otoko" / "kozin.dat";
        // Only kozin.dat is kept pristine; restore() does not touch the index files.
        fs::copy_file(kozin, root / "kozin.pristine");
        this->size = size;

        std::vector<exchange::EntryFileRecord> entries;
        for (int i = 0; i < kEntries; ++i) {
            exchange::EntryFileRecord e;
            e.Bango = "0000000";
            e.gradeCode = "  ";
            e.kind = "3";
            e.Shubetu = "100000";
            // i % 6 is 0, 1 or 2 for an existing competitor and 3, 4 or 5 for a new one, so 5 000
            // entries are new. The same competitor can be drawn more than once.
            const int way = i % 6;
            if (way < 3) {
                const store::CompetitorRecord& r = all[rng() % all.size()];
                const std::string birthText = std::to_string(r.Seinen);
                e.Kanamei = r.Kanamei;
                // Team, birth date and "1", e.g. "13457" + "19650405" + "1" = "13457196504051".
                e.oldNumber = r.Shozoku[0] + birthText + "1";
                if (way == 0)
                    e.Bango = r.Bango;
                if (way == 2) // a team the index does not know: only the walk finds it
                    e.oldNumber = "13999" + birthText + "1";
            } else {
                // Six syllables and a team nobody has: no generated competitor matches.
                e.Kanamei = kana(rng, 6);
                e.oldNumber = "13998" + std::to_string(birth(rng)) + "1";
                ++newEntries;
            }
            entries.push_back(e);
        }
        exchange::EntryFileHeader header;
        // A fixed date, so every size gets the same header.
        header.date = "2025/07/20";
        entryFile = (root / "entries.mos").string();
        exchange::writeEntryFile(entryFile, header, entries);
    }

    ~Installation() { fs::remove_all(root); }

    void restore() const
    {
        fs::copy_file(root / "kozin.pristine", kozin, fs::copy_options::overwrite_existing);
    }

    fs::path root;
    fs::path kozin;
    std::string entryFile;
    int newEntries = 0;
    int size = 0;
};

// One installation per size, built outside the timed loops the first time that size is asked for
// and kept until exit.
const Installation& installation(int size)
{
    static std::map<int, std::unique_ptr<Installation>> made;
    auto& slot = made[size];
    if (!slot)
        slot = std::make_unique<Installation>(size);
    return *slot;
}

void BM_ImportEntries(benchmark::State& state)
{
    const Installation& inst = installation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        inst.restore();
        // A fresh WorkingValues and dialogs each iteration, set up while the timing is paused, so
        // no state carries over between imports.
        store::WorkingValues wv {platform::Drives(inst.root)};
        wv.dataFolder = "c:\\data\\";
        store::ReadManagedPrefectures(wv);
        platform::ScriptedDialogs dialogs;
        state.ResumeTiming();
        const exchange::ImportSummary s = exchange::importEntries(wv, dialogs, inst.entryFile);
        // A stopped import or a count of new competitors other than 5 000 ends the benchmark with
        // the message, since its times would not compare.
        if (s.failed || s.created != inst.newEntries) {
            const std::string text = "the import created " + std::to_string(s.created)
                + " competitors" + (s.failed ? " and stopped: " + dialogs.texts().back() : "");
            state.SkipWithError(text.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_ImportEntries)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What no import can go below: the register and the entry file read once, one record written
// for each entry and the header after each new competitor.
void BM_ImportFloor(benchmark::State& state)
{
    const Installation& inst = installation(static_cast<int>(state.range(0)));
    namespace competitor = store::competitor;
    const std::string record(competitor::kLength, ' ');
    for (auto _ : state) {
        state.PauseTiming();
        inst.restore();
        state.ResumeTiming();
        bench::readRegisterOnce(inst.kozin, inst.size);
        std::ifstream in(inst.entryFile, std::ios::binary);
        const std::string entries {std::istreambuf_iterator<char>(in), {}};
        benchmark::DoNotOptimize(entries.data());
        platform::RecordFile reg(inst.kozin, competitor::kLength);
        std::int32_t count = inst.size;
        for (int i = 0; i < kEntries; ++i) {
            if (i % 6 < 3) {
                // Found entries overwrite an existing record. Stepping by 7919 modulo the size
                // spreads them over the register; for size 25 000, i = 0 writes record 1 and i = 1
                // writes record 7920.
                reg.write(competitor::kFirstRecordOffset + 1 + (i * 7919) % inst.size, record);
                continue;
            }
            // New entries append after the last record and rewrite the count header each time; the
            // first, i = 3, makes the count size + 1.
            ++count;
            reg.write(competitor::kFirstRecordOffset + count, record);
            reg.write(1, store::countHeader32(competitor::kLength, count));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_ImportFloor)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The import's ratios are printed against its floor of the same size argument.
    return swimreg::bench::runWithFloors(argc, argv, {{"BM_ImportEntries", "BM_ImportFloor"}});
}
