// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/DuplicateCheck.h"

#include "exchange/IndexWalk.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/Store.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swimreg::exchange {

namespace {

namespace num = platform::num;
namespace text = platform::text;
using platform::Printer;
using store::CompetitorRecord;

constexpr int kLinesPerPage = 60;
// The kana and the birth date stand at fixed places, so that a name of double-width characters
// cannot push them out of their columns.
constexpr int kKanaX = 4920;
constexpr int kBirthX = 6240;
constexpr std::size_t kRuleWidth = 96;

struct Check {
    const store::IndexLayout& layout;
    std::string_view heading;
    bool skipUnnumbered;
    std::string_view menuItem;
};

// In the order of DuplicateKey.
constexpr Check kChecks[] = {
    {store::index::B,
        "  順番  REC 登録日 (番号)   名前         ﾌﾘｶﾅ       生年月日  性 学 主    副    他１  "
        "他２  他３",
        true, "番号"},
    {store::index::Q,
        "  順番  REC 登録日  番号    名前         ﾌﾘｶﾅ      (生年月日  性)学(主   副)   他１  "
        "他２  他３",
        false, "旧番号"},
    {store::index::K,
        "  順番  REC 登録日  番号    名前        (ﾌﾘｶﾅ)      生年月日  性 学 主    副    他１  "
        "他２  他３",
        false, "フリカナ"},
    {store::index::T,
        "  順番  REC 登録日  番号    名前         ﾌﾘｶﾅ      (生年月日) 性 学 主    副    他１  "
        "他２  他３",
        false, "生年月日"},
};

// The list as it is printed: a heading and a rule on each page, page breaks after 60 lines.
class ListPrinter {
public:
    ListPrinter(Printer& printer, std::string_view heading)
        : m_printer(printer)
        , m_heading(heading)
    {
    }

    void competitor(std::int32_t number, const CompetitorRecord& r)
    {
        // The line counter is 16-bit: more than 32 767 lines is an overflow error.
        m_sequence = num::checkedInt16(std::int64_t {m_sequence} + 1);
        if (m_sequence == 1) {
            startPage();
        } else if (m_onPage == kLinesPerPage) {
            m_printer.printLine(rule());
            m_printer.newPage();
            startPage();
        }
        m_printer.print(num::alignedNumber(m_sequence, 6) + " " + num::alignedNumber(number, 4)
            + " " + store::separatedDate(r.Tavoru, 6, "-") + " " + text::fit(r.Bango, 7) + " "
            + text::fit(r.Namae, 8));
        m_printer.setCurrentX(kKanaX);
        m_printer.print(text::fit(r.Kanamei, 16));
        m_printer.setCurrentX(kBirthX);
        std::string rest = store::separatedDate(r.Seinen, 8, "-") + " " + text::fit(r.Sei, 1) + " "
            + num::str(std::int64_t {r.Gakunen}) + " ";
        for (const std::string& team : r.Shozoku)
            rest += text::fit(team, 5) + " ";
        m_printer.printLine(rest);
        ++m_onPage;
    }

    std::int16_t lines() const { return m_sequence; }

    void finish()
    {
        if (m_sequence > 0)
            m_printer.printLine(rule());
        m_printer.endDoc();
    }

private:
    static std::string rule() { return std::string(kRuleWidth, '-'); }

    void startPage()
    {
        m_printer.printLine(m_heading);
        m_printer.printLine(rule());
        m_onPage = 0;
    }

    Printer& m_printer;
    std::string_view m_heading;
    std::int16_t m_sequence = 0;
    int m_onPage = 0;
};

// Calls print(number, competitor) for both entries of every adjacent pair with equal keys, the
// later entry first.
template<typename Print>
void walkEqualKeys(const store::WorkingValues& wv, const platform::RecordFile& index,
    const store::IndexLayout& layout, Print&& print)
{
    std::int32_t previousNumber = 0;
    // The previous entry's competitor once read: the middle of a run is read only once.
    std::optional<CompetitorRecord> previousRecord;
    walkIndex(index, layout, [&](std::int32_t, const store::IndexEntry& entry, bool sameKey) {
        if (sameKey) {
            CompetitorRecord current = store::competitorAt(wv, entry.number);
            print(entry.number, current);
            if (!previousRecord)
                previousRecord = store::competitorAt(wv, previousNumber);
            print(previousNumber, *previousRecord);
            previousRecord = std::move(current);
        } else {
            previousRecord.reset();
        }
        previousNumber = entry.number;
    });
}

platform::CommandSummary checkCommand(const Check& check)
{
    return platform::CommandSummary("ダブリチェック（" + std::string(check.menuItem) + "）");
}

} // namespace

platform::CommandSummary describeStoppedCheck(DuplicateKey key)
{
    return checkCommand(kChecks[static_cast<int>(key)]).stop();
}

platform::CommandSummary CheckDuplicates(
    store::WorkingValues& wv, DuplicateKey key, platform::Printer& printer)
{
    const Check& check = kChecks[static_cast<int>(key)];
    const int pagesBefore = printer.pagesPrinted();
    wv.indexFile.close();
    wv.teamFile.close();
    store::OpenRegister(wv);
    const platform::RecordFile index(wv.host(store::registerFilePath(wv, check.layout.fileName)),
        check.layout.recordLength(), platform::RecordFile::Mode::ReadOnly);

    // The list uses the font every list starts with, whatever an earlier printout left set:
    // the fixed positions line up with the heading only at this size.
    printer.setFontName(Printer::defaultFontName);
    printer.setFontSize(Printer::defaultFontSize);
    ListPrinter list(printer, check.heading);
    auto print = [&](std::int32_t number, const CompetitorRecord& r) {
        if (check.skipUnnumbered && num::val(r.Bango) == 0)
            return;
        list.competitor(number, r);
    };
    try {
        walkEqualKeys(wv, index, check.layout, print);
    } catch (...) {
        // What was printed goes out as it stands rather than join the next printout's job; a
        // job the printer itself failed is dropped already.
        if (printer.jobStarted()) {
            try {
                printer.endDoc();
            } catch (...) {
            }
        }
        throw;
    }
    list.finish();
    wv.registerFile.close();
    return checkCommand(check)
        .add("該当", list.lines())
        .pages(printer.pagesPrinted() - pagesBefore);
}

} // namespace swimreg::exchange
