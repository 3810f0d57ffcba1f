// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// A duplicate-check list printed by swimreg-cli on the system's default printer, whose queue
// writes PDF to a file, or straight to a PDF file: the heading and the competitors must stand at
// their places.
//   duplicate_check_printout CLI printer|pdf OUT   CLI is swimreg-cli, OUT the PDF file written
#include "PdfWords.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace swimreg;
namespace fs = std::filesystem;

// A register in prefecture 13 (the only managed one) with one pair of equal kana and its index
// files rebuilt.
void makeInstallation(const fs::path& root)
{
    fs::create_directories(root / "c" / "data");
    store::WorkingValues wv {platform::Drives(root)};
    wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
    wv.managedFlags[12] = '1';
    store::WriteManagedPrefectures(wv);
    wv.prefCode = "13";
    store::OpenRegister(wv);
    struct Person {
        const char* bango;
        const char* namae;
        const char* kana;
        std::int32_t seinen;
    };
    const Person people[] = {
        {"1300001", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", 19991122},
        {"1300002", "佐藤花子", "ｻﾄｳﾊﾅｺ", 20010305},
        {"1300003", "山田多朗", "ﾔﾏﾀﾞﾀﾛｳ", 19991122},
    };
    for (const Person& p : people) {
        wv.current = store::CompetitorRecord::empty();
        wv.current.Bango = p.bango;
        wv.current.Namae = p.namae;
        wv.current.Kanamei = p.kana;
        wv.current.Seinen = p.seinen;
        wv.current.Sei = "1";
        wv.current.Tavoru = 202404;
        wv.current.Shozoku[0] = "13001";
        ++wv.registerCount;
        store::WriteCompetitor(wv, wv.registerCount);
    }
    store::RebuildIndexes(wv);
}

struct Expected {
    std::string text;
    double x, y; // points: twips / 20
};

std::string check(const test::PdfPage& page)
{
    std::string problems;
    if (std::abs(page.width - 595.28) > 0.5 || std::abs(page.height - 841.89) > 0.5)
        problems += "page is not A4 portrait; ";
    // Heading at the top, the rule below it, two competitors, the closing rule.
    const Expected expected[] = {
        {"順番", 12, 0},
        {"REC", 48, 0},
        {"登録日", 72, 0},
        {"番号", 120, 0},
        {"名前", 168, 0},
        {"(ﾌﾘｶﾅ)", 240, 0},
        {"生年月日", 312, 0},
        {"他３", 552, 0},
        {"1", 30, 24},
        {"2024-04", 72, 24},
        {"ﾔﾏﾀﾞﾀﾛｳ", 246, 24},
        {"1999-11-22", 312, 24},
        {"13001", 408, 24},
        {"2", 30, 36},
    };
    for (const Expected& e : expected) {
        const test::PdfWord* word = page.find(e.text);
        if (!word)
            problems += "no word " + e.text + "; ";
        else if (std::abs(word->xMin - e.x) > 0.1 || std::abs(word->yMin - e.y) > 0.1)
            problems += e.text + " at " + std::to_string(word->xMin) + ","
                + std::to_string(word->yMin) + "; ";
    }
    // Both names of the pair, one on each line, in the name column.
    int names = 0;
    for (const test::PdfWord& word : page.words) {
        if (word.text != "山田太郎" && word.text != "山田多朗")
            continue;
        if (std::abs(word.xMin - 168) > 0.1
            || (std::abs(word.yMin - 24) > 0.1 && std::abs(word.yMin - 36) > 0.1))
            problems += word.text + " at " + std::to_string(word.xMin) + ","
                + std::to_string(word.yMin) + "; ";
        ++names;
    }
    if (names != 2)
        problems += std::to_string(names) + " names of the pair; ";
    if (page.find("佐藤花子"))
        problems += "a competitor without a duplicate is listed; ";
    int rules = 0;
    for (const test::PdfWord& word : page.words)
        rules += word.text == std::string(96, '-') && std::abs(word.xMin) < 0.1;
    if (rules != 2)
        problems += std::to_string(rules) + " rules instead of 2; ";
    return problems;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string target = argc == 4 ? argv[2] : "";
    if (target != "printer" && target != "pdf") {
        std::fprintf(stderr, "usage: duplicate_check_printout CLI printer|pdf OUT\n");
        return 2;
    }
    const fs::path out = argv[3];
    if (target == "pdf")
        fs::remove(out);
    test::TempDir root;
    makeInstallation(root.path());
    const std::string printTo = target == "pdf" ? "pdf:" + out.string() : target;
    const std::string command = std::string("'") + argv[1] + "' --root '" + root.path().string()
        + "' --print-to '" + printTo + "' check-duplicates kana";
    if (const int status = std::system(command.c_str()); status != 0) {
        std::fprintf(stderr, "%s: status %d\n", command.c_str(), status);
        return 1;
    }
    return test::checkPrintout(out, check);
}
