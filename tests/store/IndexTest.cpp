// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Index.h"

#include "platform/Cp932.h"
#include "platform/Error.h"
#include "store/RecordBytes.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

namespace swimreg::store {
namespace {

namespace fs = std::filesystem;
using test::hexBytes;
using test::readFile;
using test::toHex;
using test::writeFile;

// Four bytes of v as bytes::putInt32 writes them, the form of both the header count and each
// entry's number in an index file.
std::string le32(std::int32_t v)
{
    std::string out(4, '\0');
    bytes::putInt32(out, 0, v);
    return out;
}

// One entry as it sits in an index file: the key bytes followed by the four-byte number, so an
// entry takes the key width plus four bytes.
struct RawEntry {
    std::string key; // the key's bytes at exactly the key width
    std::int32_t number;
};

// An index file: the header with `count` and zero bytes, then the entries as given.
std::string indexBytes(const IndexLayout& layout, std::int32_t count, std::vector<RawEntry> entries)
{
    // The header takes the room of one entry. This is why entryAt finds entry p at p times the
    // record length, with position 1 the first entry and position 0 the header.
    std::string out = le32(count) + std::string(layout.keyWidth, '\0');
    for (const RawEntry& e : entries) {
        // A key of any other width would shift every later entry and the whole file would compare
        // unequal.
        EXPECT_EQ(e.key.size(), layout.keyWidth) << toHex(e.key);
        out += e.key + le32(e.number);
    }
    return out;
}

// Only the fields the index keys are built from. add copies them onto an empty record, so every
// other field keeps its empty value.
struct Competitor {
    std::string Bango;
    std::string Namae;
    std::string Kanamei;
    std::int32_t Seinen = 0;
    std::string Sei;
    std::array<std::string, kAffiliations> Shozoku;
};

// The register is opened in the constructor, so each test starts with the register folders and
// kozin.dat already there.
class IndexTest : public ::testing::Test, protected test::DataFolder {
protected:
    IndexTest() { OpenRegister(wv); }

    // The register and all five index files share the ken13/Otoko folder.
    fs::path file(std::string_view name) const { return data("ken13/Otoko") / std::string(name); }

    // Appended as the next competitor, written through as the program does.
    void add(const Competitor& c)
    {
        // Starting from the empty record gives the fields not listed here the blank and default
        // bytes that EmptyRecordBytes checks.
        CompetitorRecord r = CompetitorRecord::empty();
        r.Bango = c.Bango;
        r.Namae = c.Namae;
        r.Kanamei = c.Kanamei;
        r.Seinen = c.Seinen;
        r.Sei = c.Sei;
        r.Shozoku = c.Shozoku;
        append(r);
    }

    // Makes competitor k the one shown.
    void show(std::int32_t k)
    {
        // ReadCompetitor fills wv.current. The number is set apart so that the record and
        // currentNumber agree before LocateCurrent looks for them.
        ReadCompetitor(wv, k);
        wv.currentNumber = k;
    }

    // The whole file is read on each call, so this sees what the last rebuild wrote. A position
    // past the entries gives a short view.
    IndexEntry entryAt(const IndexLayout& layout, std::int32_t position) const
    {
        const std::string bytes = readFile(file(layout.fileName));
        const std::size_t at = static_cast<std::size_t>(position) * layout.recordLength();
        return decodeIndexEntry(std::string_view(bytes).substr(at, layout.recordLength()), layout);
    }

    // The small register of the byte-for-byte test: equal keys in three of the files, a blank
    // number, a date of 0, a name cut inside a double-byte character.
    void addSmallRegister()
    {
        // Competitors 1 and 3 share kana, birth, sex and team 13001, so they have equal K, T and Q
        // keys. Competitor 2 has teams in slots 1 and 3, and competitor 4 has no number and no
        // team.
        add({"0000003", "山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 19991122, "1", {"13001"}});
        add({"0000001", "ｻ佐藤 花子", "ｻﾄｳ ﾊﾅｺ", 20010305, "5", {"00012", "", "00345"}});
        add({"0000002", "山田一郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 19991122, "1", {"13001"}});
        add({"", "長谷川五十六太郎", "ﾊｾｶﾞﾜ", 0, "5", {}});
    }
};

TEST(IndexKeysTest, SqueezeNameAndFamilyName)
{
    struct Case {
        std::string name, squeezed, family;
    };
    // Each row is a name, its squeezed form and its family name. Squeezing drops ASCII, full-width
    // and control blanks anywhere. The family name ends at the first ASCII or full-width space
    // after leading ASCII spaces. A leading full-width space therefore gives an empty family name,
    // and tab or \x01 does not split it.
    const Case cases[] = {
        {"ＡＡ　ＢＢ", "ＡＡＢＢ", "ＡＡ"},
        {"ＡＡ ＢＢ", "ＡＡＢＢ", "ＡＡ"},
        {"  山田 太郎　次   ", "山田太郎次", "山田"},
        {"山\t田\x01太郎", "山田太郎", "山\t田\x01太郎"},
        {"ＡＡ　ＢＢ ＣＣ", "ＡＡＢＢＣＣ", "ＡＡ"},
        {"　ＡＡ", "ＡＡ", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqueezeName(c.name), c.squeezed) << c.name;
        EXPECT_EQ(FamilyName(c.name), c.family) << c.name;
    }
}

TEST(IndexKeysTest, BirthTextKeepsTheLastEightCharactersOfTheSignedText)
{
    // The text is the signed number with a blank for a non-negative sign, cut to its last eight
    // characters. For example, 123456789 becomes " 123456789" and keeps "23456789", while 0 stays
    // " 0".
    EXPECT_EQ(birthText(19991122), "19991122");
    EXPECT_EQ(birthText(0), " 0");
    EXPECT_EQ(birthText(200803), " 200803");
    EXPECT_EQ(birthText(-5), "-5");
    EXPECT_EQ(birthText(123456789), "23456789");
}

TEST(IndexKeysTest, AnAffiliationCountsWhenItsNumericValueIsNotZero)
{
    // Only the numeric value decides: "1E999" is huge and counts, while "ABCDE" and "-0   " read
    // as zero and do not.
    for (const char* set : {"00012", "13001", "  1  ", "1E999"})
        EXPECT_TRUE(hasAffiliation(set)) << set;
    for (const char* unset : {"     ", "00000", " 0 0 ", "ABCDE", "-0   "})
        EXPECT_FALSE(hasAffiliation(unset)) << unset;
}

TEST(SortKeysTest, TheGapsAreTwoToTheTMinusOne)
{
    // Gaps start from the least power of two above n and repeat g = (g - 1) / 2. For n = 10, g
    // starts at 16 and gives 7, 3, 1. For n = 1, g starts at 2 and the first step already gives 0,
    // so there are no gaps.
    EXPECT_EQ(shellGaps(10), (std::vector<std::size_t> {7, 3, 1}));
    EXPECT_EQ(shellGaps(7), (std::vector<std::size_t> {3, 1}));
    EXPECT_EQ(shellGaps(8), (std::vector<std::size_t> {7, 3, 1}));
    EXPECT_EQ(shellGaps(1), (std::vector<std::size_t> {}));
    EXPECT_EQ(shellGaps(0), (std::vector<std::size_t> {}));
}

TEST(SortKeysTest, EqualKeysComeOutInTheOrderTheStepsGive)
{
    struct Case {
        std::vector<std::string> keys;
        std::size_t n;
        std::vector<std::string> sortedKeys;
        std::vector<std::int32_t> numbers;
    };
    // Numbers start as 1..n, and each row gives where they end up. For four equal keys, gap 3
    // swaps the ends to 4 2 3 1. Gap 1 then swaps every equal pair on its way down and ends at 1 3
    // 2 4.
    const Case cases[] = {
        // Equal keys are exchanged, so neither the input order nor its reverse survives.
        {{"A", "A", "A", "A"}, 4, {"A", "A", "A", "A"}, {1, 3, 2, 4}},
        {{"B", "A", "B", "A", "A"}, 5, {"A", "A", "A", "B", "B"}, {2, 5, 4, 1, 3}},
        // Code point order, a prefix first; U+FF8A (ﾊ) after U+30A2 (ア).
        {{"ﾊ", "ア", "AB", "A", "A "}, 5, {"A", "A ", "AB", "ア", "ﾊ"}, {4, 5, 3, 2, 1}},
        // Only the first n take part.
        {{"C", "B", "A"}, 2, {"B", "C", "A"}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        // Copies, because SortKeys reorders the keys and numbers in place.
        std::vector<std::string> keys = c.keys;
        std::vector<std::int32_t> numbers(keys.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = static_cast<std::int32_t>(i + 1);
        SortKeys(keys, numbers, c.n);
        EXPECT_EQ(keys, c.sortedKeys);
        EXPECT_EQ(numbers, c.numbers);
    }
}

// The sort exactly as the shared routine is written: exchanges, one gap at a time. The numbers
// 1, 2, ... of the keys in their order afterwards.
template<typename Key> std::vector<std::int32_t> literalShellSort(std::vector<Key> keys)
{
    // Signed counters, because j falls below zero when it steps down by g.
    const auto n = static_cast<std::int64_t>(keys.size());
    std::vector<std::int32_t> numbers(keys.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<std::int32_t>(i + 1);
    // g ends as the least power of two greater than n, so the first (g - 1) / 2 is the largest gap
    // of the form 2^t - 1 below it.
    std::int64_t g = 1;
    while (g <= n)
        g *= 2;
    while ((g = (g - 1) / 2) > 0) {
        // Positions are 1-based as in the shared routine, so every index is shifted down by one.
        for (std::int64_t i = 1; i <= n - g; ++i) {
            for (std::int64_t j = i; j > 0; j -= g) {
                // The loop stops only on a strictly greater key. Equal keys are swapped and keep
                // moving toward the front, which is why ties come out neither stable nor reversed.
                if (keys[j + g - 1] > keys[j - 1])
                    break;
                std::swap(keys[j - 1], keys[j + g - 1]);
                std::swap(numbers[j - 1], numbers[j + g - 1]);
            }
        }
    }
    return numbers;
}

TEST(SortKeysTest, EverySizeAndMixOfTiesMatchesTheExchangesAsWritten)
{
    // A fixed seed makes each failing case repeat. The alphabet of 1 makes every key equal, and
    // the alphabet of 40 makes ties rare.
    std::mt19937 random(11);
    for (std::size_t n = 0; n <= 70; ++n) {
        for (const int alphabet : {1, 2, 3, 40}) {
            std::vector<std::string> keys;
            for (std::size_t i = 0; i < n; ++i)
                keys.push_back(std::string(1, static_cast<char>('a' + random() % alphabet)));
            std::vector<std::string> sorted = keys;
            std::vector<std::int32_t> numbers(n);
            for (std::size_t i = 0; i < n; ++i)
                numbers[i] = static_cast<std::int32_t>(i + 1);
            SortKeys(sorted, numbers, n);
            EXPECT_EQ(numbers, literalShellSort(keys)) << n << " keys of " << alphabet;
        }
    }
}

// A national register where every key is shared by hundreds of competitors, and one key by
// thousands: the passes computed by handing out places match the exchanges.
TEST(SortKeysTest, AHundredThousandKeysFullOfTiesMatchTheExchangesAsWritten)
{
    // About one key in eight is rank 250, so that rank is shared by roughly 12,500 elements, and
    // each other rank by about 175.
    std::mt19937 random(5);
    std::vector<std::uint32_t> ranks(100000);
    for (std::uint32_t& r : ranks)
        r = random() % 8 == 0 ? 250 : static_cast<std::uint32_t>(random() % 500);
    std::vector<std::int32_t> numbers;
    // shellSortOrder gives 0-based element indexes, while the literal sort numbers from 1.
    for (const std::uint32_t element : shellSortOrder(ranks))
        numbers.push_back(static_cast<std::int32_t>(element) + 1);
    EXPECT_EQ(numbers, literalShellSort(ranks));
}

TEST_F(IndexTest, SortsWithManyEqualKeysMatchTheExchangesAsWritten)
{
    std::mt19937 random(7);
    // Few distinct kana, one holding a blank, and three births including 0, so K and T keys repeat
    // across the 300 competitors.
    const char* kana[] = {"ｱ", "ｱｲ", "ｲ", "ｱ ｱ"};
    const std::int32_t births[] = {0, 20000101, 19991231};
    for (int i = 0; i < 300; ++i)
        add({"", "", kana[random() % 4], births[random() % 3], random() % 2 ? "1" : "5", {}});
    RebuildIndexes(wv);

    std::vector<std::string> kanaKeys, birthKeys;
    // The keys come from records read back, so they carry the field padding the rebuild sees.
    for (std::int32_t k = 1; k <= wv.registerCount; ++k) {
        ReadCompetitor(wv, k);
        kanaKeys.push_back(wv.current.Kanamei);
        birthKeys.push_back(birthText(wv.current.Seinen) + wv.current.Sei);
    }
    const auto numbersIn = [&](const IndexLayout& layout) {
        std::vector<std::int32_t> numbers;
        // Positions 1 to registerCount hold the entries, and position 0 is the header.
        for (std::int32_t i = 1; i <= wv.registerCount; ++i)
            numbers.push_back(entryAt(layout, i).number);
        return numbers;
    };
    EXPECT_EQ(numbersIn(index::K), literalShellSort(kanaKeys));
    EXPECT_EQ(numbersIn(index::T), literalShellSort(birthKeys));

    // SortKeys given the same kana directly must agree with both the file and the literal order.
    std::vector<std::int32_t> numbers(kanaKeys.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<std::int32_t>(i + 1);
    std::vector<std::string> keys = kanaKeys;
    SortKeys(keys, numbers, keys.size());
    EXPECT_EQ(numbers, literalShellSort(kanaKeys));
}

// Keys of any bytes: ASCII, half-width kana, kanji, a character with two codes, full-width and
// control blanks, bytes no character has, a lead byte before a bad trail byte or at a field's
// end. Every file holds the keys of the decoded fields, written back through the encoder.
TEST_F(IndexTest, RebuildKeysAreThoseOfTheDecodedFieldsWhateverTheBytes)
{
    // Byte pieces placed straight into kozin.dat, past the record encoder. Half the kana fields
    // repeat a single letter, so equal keys occur even with random bytes.
    const std::vector<std::string> pieces
        = {"A", "7", " ", "\x09", "\xB1", "\xDF", "\x88\x9F", "\x81\x40", "\xED\x40", "\xFA\x5C",
            "\x87\x90", "\x80", "\xA0", "\xFD", "\x81\x7F", "\x81", "\xFC\xFC", "\x00"};
    const std::vector<std::string> teams
        = {"     ", "00000", "13001", " 0 0 ", "1E999", "ABCDE", "&H1  ", "0 1  ",
            "\x88\x9F"
            "123"};
    const std::int32_t births[] = {0, 19991122, 20000101, -5, 123, 100000000, 99999999};
    std::mt19937 random(3);
    auto bytesOf = [&](std::size_t width) {
        std::string out;
        while (out.size() < width)
            out += random() % 3 == 0 ? pieces[random() % pieces.size()]
                                     : std::string(1, "ab "[random() % 3]);
        // Cutting to the width can split a two-byte piece and leave a lone lead byte at the
        // field's end.
        return out.substr(0, width);
    };
    constexpr int kCount = 400;
    for (int i = 0; i < kCount; ++i)
        add({});
    std::string reg = readFile(file("kozin.dat"));
    for (int i = 0; i < kCount; ++i) {
        // The byte offset of competitor i + 1's record. The register header takes
        // kFirstRecordOffset records before the first competitor.
        const std::size_t at
            = static_cast<std::size_t>(i + competitor::kFirstRecordOffset) * competitor::kLength;
        auto put
            = [&](bytes::Field f, const std::string& b) { reg.replace(at + f.offset, f.width, b); };
        // Few distinct values so that equal keys occur.
        put(competitor::Bango, random() % 4 ? bytesOf(7) : "       ");
        put(competitor::Namae, bytesOf(16));
        put(competitor::Kanamei, random() % 2 ? bytesOf(16) : std::string(16, "ab"[random() % 2]));
        put(competitor::Sei, random() % 4 ? std::string(1, "15"[random() % 2]) : bytesOf(1));
        bytes::putInt32(reg, at + competitor::Seinen, births[random() % std::size(births)]);
        for (int slot = 0; slot < kAffiliations; ++slot)
            put(competitor::shozoku(slot),
                random() % 2 ? teams[random() % teams.size()] : bytesOf(5));
    }
    writeFile(file("kozin.dat"), reg);

    RebuildIndexes(wv);

    // Per layout, the keys and competitor numbers in register order, the input the rebuild sorts.
    // Q gains one entry per slot with an affiliation, so its count differs from the register
    // count.
    std::map<const IndexLayout*, std::pair<std::vector<std::string>, std::vector<std::int32_t>>>
        keys;
    for (std::int32_t k = 1; k <= kCount; ++k) {
        const std::string_view rec = std::string_view(reg).substr(
            static_cast<std::size_t>(k - 1 + competitor::kFirstRecordOffset) * competitor::kLength,
            competitor::kLength);
        // Keys are built from the decoded fields, as the rebuild is expected to build them.
        const std::int32_t seinen = bytes::getInt32(rec, competitor::Seinen);
        const std::string sei = bytes::getText(rec, competitor::Sei);
        auto add = [&](const IndexLayout& layout, std::string key) {
            keys[&layout].first.push_back(std::move(key));
            keys[&layout].second.push_back(k);
        };
        add(index::B, bytes::getText(rec, competitor::Bango));
        add(index::T, birthText(seinen) + sei);
        add(index::K, bytes::getText(rec, competitor::Kanamei));
        add(index::N, birthText(seinen) + SqueezeName(bytes::getText(rec, competitor::Namae)));
        for (int slot = 0; slot < kAffiliations; ++slot) {
            const std::string shozoku = bytes::getText(rec, competitor::shozoku(slot));
            if (hasAffiliation(shozoku))
                add(index::Q, oldNumberKey(shozoku, seinen, sei));
        }
    }
    for (auto& [layout, entries] : keys) {
        auto& [texts, numbers] = entries;
        // The sort runs on the decoded text and only then is each key encoded to the key width, so
        // file order need not be CP932 byte order.
        SortKeys(texts, numbers, texts.size());
        std::vector<RawEntry> expected;
        for (std::size_t i = 0; i < texts.size(); ++i)
            expected.push_back(
                {platform::cp932::encodeField(texts[i], layout->keyWidth), numbers[i]});
        // Hex makes a mismatch readable and names the differing byte.
        EXPECT_EQ(toHex(readFile(file(layout->fileName))),
            toHex(indexBytes(*layout, static_cast<std::int32_t>(texts.size()), expected)))
            << layout->fileName;
    }
}

TEST_F(IndexTest, RebuildWritesTheFiveFilesByteForByte)
{
    addSmallRegister();
    // An older, longer IndexB.dat: its entries past the new count stay in the file.
    writeFile(file("IndexB.dat"),
        indexBytes(index::B, 6,
            {{"XXXXXXX", 11}, {"XXXXXXX", 12}, {"XXXXXXX", 13}, {"XXXXXXX", 14}, {"YYYYYYY", 15},
                {"ZZZZZZZ", 16}}));

    RebuildIndexes(wv);

    // The blank number of competitor 4 sorts first as seven spaces. The old YYYYYYY and ZZZZZZZ
    // entries follow the four new ones untouched.
    EXPECT_EQ(toHex(readFile(file("IndexB.dat"))),
        toHex(indexBytes(index::B, 4,
            {{"       ", 4}, {"0000001", 2}, {"0000002", 3}, {"0000003", 1}, {"YYYYYYY", 15},
                {"ZZZZZZZ", 16}})));
    // The T key is birthText plus sex, padded to nine bytes. Competitor 4's date of 0 gives " 05".
    EXPECT_EQ(toHex(readFile(file("IndexT.dat"))),
        toHex(indexBytes(index::T, 4,
            {{" 05      ", 4}, {"199911221", 1}, {"199911221", 3}, {"200103055", 2}})));
    EXPECT_EQ(toHex(readFile(file("IndexK.dat"))),
        toHex(indexBytes(index::K, 4,
            {{hexBytes("BB C4 B3 20 CA C5 BA") + std::string(9, ' '), 2},
                {hexBytes("CA BE B6 DE DC") + std::string(11, ' '), 4},
                {hexBytes("D4 CF C0 DE 20 C0 DB B3") + std::string(8, ' '), 1},
                {hexBytes("D4 CF C0 DE 20 C0 DB B3") + std::string(8, ' '), 3}})));
    // Birth digits then the squeezed name, cut at 16 bytes: 子 keeps only its lead byte.
    EXPECT_EQ(toHex(readFile(file("IndexN.dat"))),
        toHex(indexBytes(index::N, 4,
            {{" 0" + hexBytes("92B7 924A 90EC 8CDC 8F5C 985A 91BE"), 4},
                {"19991122" + hexBytes("8E52 9363 88EA 9859"), 3},
                {"19991122" + hexBytes("8E52 9363 91BE 9859"), 1},
                {"20010305" + hexBytes("BB 8DB2 93A1 89D4 8E"), 2}})));
    // Teams 00012 and 00345 of competitor 2 give two entries, competitor 4 with none no entry.
    EXPECT_EQ(toHex(readFile(file("IndexQ.dat"))),
        toHex(indexBytes(index::Q, 4,
            {{"00012200103055", 2}, {"00345200103055", 2}, {"13001199911221", 1},
                {"13001199911221", 3}})));
    // indexCount is 4, the entry count the rebuild wrote.
    EXPECT_EQ(wv.indexCount, 4);
}

TEST_F(IndexTest, AnEmptyRegisterGivesIndexFilesOfCountZero)
{
    // With no competitors, the register is written as its header alone, with count 0.
    WriteCompetitor(wv, 0); // header only
    RebuildIndexes(wv);
    for (const IndexLayout* layout : {&index::B, &index::K, &index::N, &index::T, &index::Q})
        EXPECT_EQ(toHex(readFile(file(layout->fileName))), toHex(indexBytes(*layout, 0, {})))
            << layout->fileName;
    EXPECT_EQ(wv.indexCount, 0);
}

TEST_F(IndexTest, EachFindHasItsOwnMissRule)
{
    addSmallRegister();
    RebuildIndexes(wv);
    using Find = bool (*)(WorkingValues&, std::string_view);
    struct Case {
        const char* name;
        Find find;
        std::string key;
        bool hit;
        std::int32_t position, number;
    };
    // The birth miss leaves the number alone and sets the position to the entry count of 4. The
    // old number miss sets the same position but clears the number. The number and kana misses
    // clear both.
    const Case cases[] = {
        {"number hit", FindByNumber, "0000002", true, 3, 3},
        {"number miss", FindByNumber, "0000009", false, 0, 0},
        {"kana prefix hit", FindByKana, "ﾊｾｶﾞﾜ", true, 2, 4},
        {"kana miss", FindByKana, "ｱ", false, 0, 0},
        {"birth of either sex", FindByBirth, "19991122", true, 2, 1},
        {"birth miss keeps the number", FindByBirth, "20200101", false, 4, 42},
        {"old number hit", FindByOldNumber, "00345200103055", true, 2, 2},
        {"old number miss", FindByOldNumber, "99999199901011", false, 4, 0},
    };
    for (const Case& c : cases) {
        // Fixed values before each find, so each case shows what that find writes on a hit and on
        // a miss.
        wv.indexPosition = 7;
        wv.currentNumber = 42;
        EXPECT_EQ(c.find(wv, c.key), c.hit) << c.name;
        EXPECT_EQ(wv.indexPosition, c.position) << c.name;
        EXPECT_EQ(wv.currentNumber, c.number) << c.name;
    }
}

TEST_F(IndexTest, AnIndexOfCountZeroReadsNoEntry)
{
    // The entry after the header would match, but the count says there is none.
    writeFile(file("IndexB.dat"), indexBytes(index::B, 0, {{"0000001", 1}}));
    wv.currentNumber = 5;
    EXPECT_FALSE(FindByNumber(wv, "0000001"));
    // A miss on an empty index clears both the position and the number, the same as the rule of
    // the number search.
    EXPECT_EQ(wv.indexPosition, 0);
    EXPECT_EQ(wv.currentNumber, 0);
}

TEST_F(IndexTest, EveryEntryOfASeventyThousandEntryIndexIsFound)
{
    // Beyond 65 535 entries a search of 16 steps misses, among others, the last entry.
    constexpr std::int32_t kCount = 70000;
    // Header only with count 70,000, then entry i with the seven-digit key 2i and the number i.
    std::string bytes = indexBytes(index::B, kCount, {});
    for (std::int32_t i = 1; i <= kCount; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%07d", i * 2);
        bytes += std::string(key) + le32(i);
    }
    writeFile(file("IndexB.dat"), bytes);

    // Every 997th entry up to 65,000 and then each one, so every entry past 65,535 is tried.
    for (std::int32_t i = 1; i <= kCount; i += (i < 65000 ? 997 : 1)) {
        char key[16];
        std::snprintf(key, sizeof key, "%07d", i * 2);
        ASSERT_TRUE(FindByNumber(wv, key)) << key;
        ASSERT_EQ(wv.indexPosition, i);
        ASSERT_EQ(wv.currentNumber, i);
    }
    // Keys that fall below the first key, between two keys, above the last key of 0140000, and at
    // the top.
    for (const char* missing : {"0000001", "0139999", "0140001", "9999999"})
        EXPECT_FALSE(FindByNumber(wv, missing)) << missing;
}

TEST_F(IndexTest, LocateCurrentLandsOnTheCurrentCompetitorAmongEqualKeys)
{
    // 25 equal kana: the search stops on one of them, the ones within 10 are found in the window,
    // the others by the full scan.
    for (int i = 0; i < 25; ++i)
        add({"", "", "ﾀﾅｶ", 20000101, "1", {}});
    RebuildIndexes(wv);
    // Sort order 1 selects IndexK, as the next test's order of misses also shows.
    wv.sortOrder = 1;
    for (std::int32_t m = 1; m <= 25; ++m) {
        show(m);
        LocateCurrent(wv);
        EXPECT_EQ(wv.currentNumber, m);
        ASSERT_GE(wv.indexPosition, 1);
        EXPECT_EQ(entryAt(index::K, wv.indexPosition).number, m) << "competitor " << m;
    }
}

TEST_F(IndexTest, LocateCurrentKeepsACompetitorTheIndexDoesNotHold)
{
    addSmallRegister();
    RebuildIndexes(wv);
    // Competitor 5 is written after the rebuild, so no index holds its key.
    add({"0000009", "新人", "ｼﾝｼﾞﾝ", 20050505, "1", {"13002"}}); // after the rebuild
    // Where each search leaves the position: the misses of the number and kana set 0, those of
    // birth and old number the entry count.
    const std::int32_t positions[] = {0, 0, 4, 4};
    for (int order = 0; order <= 3; ++order) {
        wv.sortOrder = order;
        show(5);
        LocateCurrent(wv);
        EXPECT_EQ(wv.currentNumber, 5) << "sort order " << order;
        EXPECT_EQ(wv.indexPosition, positions[order]) << "sort order " << order;
    }
}

TEST_F(IndexTest, LocateCurrentWithoutIndexFiles)
{
    add({"0000001", "山田", "ﾔﾏﾀﾞ", 19991122, "1", {}});
    wv.sortOrder = 0;
    show(1);
    // With no IndexB file, the current number is kept and both the position and the count are
    // zero.
    LocateCurrent(wv);
    EXPECT_EQ(wv.currentNumber, 1);
    EXPECT_EQ(wv.indexPosition, 0);
    EXPECT_EQ(wv.indexCount, 0);

    // An order outside 0 to 3 opens no index file and leaves the current competitor as it was.
    wv.sortOrder = 4;
    LocateCurrent(wv);
    EXPECT_FALSE(wv.indexFile.isOpen());
    EXPECT_EQ(wv.currentNumber, 1);
}

TEST_F(IndexTest, AHeaderCountBeyondTheEntriesIsLimitedToThem)
{
    writeFile(file("IndexB.dat"),
        indexBytes(index::B, 2000000000, {{"0000001", 3}, {"0000002", 1}, {"0000003", 2}}));
    wv.sortOrder = 0;
    OpenActiveIndex(wv);
    // The count is limited to the three entries the file holds, so the search reads no entry past
    // the end.
    EXPECT_EQ(wv.indexCount, 3);
    EXPECT_TRUE(FindByNumber(wv, "0000003"));
    EXPECT_EQ(wv.indexPosition, 3);
    EXPECT_FALSE(FindByNumber(wv, "0000004"));

    // The competitor is not there: the scan ends at the entries the file holds.
    add({"0000004", "", "", 0, "", {}});
    show(1);
    wv.currentNumber = 7;
    LocateCurrent(wv);
    EXPECT_EQ(wv.currentNumber, 7);

    // A negative header count reads as zero entries.
    writeFile(file("IndexB.dat"), indexBytes(index::B, -5, {{"0000001", 3}}));
    OpenActiveIndex(wv);
    EXPECT_EQ(wv.indexCount, 0);
    EXPECT_FALSE(FindByNumber(wv, "0000001"));
}

TEST_F(IndexTest, ADamagedRegisterCountIsReportedBeforeAnythingIsWritten)
{
    add({"0000001", "山田", "ﾔﾏﾀﾞ", 19991122, "1", {}});
    add({"0000002", "佐藤", "ｻﾄｳ", 19991122, "1", {}});
    const std::string oldIndex = indexBytes(index::B, 1, {{"0000001", 1}});
    writeFile(file("IndexB.dat"), oldIndex);
    const std::string registerBytes = readFile(file("kozin.dat"));

    struct Case {
        std::int32_t count;
        int error;
    };
    // A count of -1 gives error 9. A count one above the records present, or a huge count, gives
    // error 62.
    for (const Case c : {Case {-1, 9}, Case {3, 62}, Case {1000000000, 62}}) {
        std::string damaged = registerBytes;
        bytes::putInt32(damaged, 0, c.count);
        writeFile(file("kozin.dat"), damaged);
        try {
            RebuildIndexes(wv);
            ADD_FAILURE() << "count " << c.count << " accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.count;
        }
        // The old IndexB.dat is unchanged and no IndexK.dat exists, so the count is checked before
        // any index file is written.
        EXPECT_EQ(readFile(file("IndexB.dat")), oldIndex);
        EXPECT_FALSE(fs::exists(file("IndexK.dat")));
    }

    // The full count is accepted when the last record is there, even cut short.
    writeFile(file("kozin.dat"), registerBytes.substr(0, registerBytes.size() - 1000));
    RebuildIndexes(wv);
    EXPECT_EQ(entryAt(index::B, 2).key, "0000002");
}

} // namespace
} // namespace swimreg::store
