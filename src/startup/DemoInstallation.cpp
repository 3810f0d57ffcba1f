// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/DemoInstallation.h"

#include "exchange/EntryFile.h"
#include "exchange/LinkExport.h"
#include "platform/AtomicFile.h"
#include "platform/ControlFile.h"
#include "platform/Cp932.h"
#include "platform/Error.h"
#include "startup/ControlFiles.h"
#include "startup/DemoPhotos.h"
#include "store/Index.h"
#include "store/Store.h"

#include <array>
#include <filesystem>

namespace swimreg::startup {

namespace {

namespace fs = std::filesystem;
using platform::Error;
using platform::ErrorNumber;

// One prefecture's row as WritePrefecture receives it: the name, its half-width kana reading and
// its region.
struct Prefecture {
    const char* name;
    const char* kana;
    const char* region;
};

// Codes 01 to 47 in order.
constexpr std::array<Prefecture, 47> kPrefectures {{
    {"北海道", "ﾎｯｶｲﾄﾞｳ", "北海道"},
    {"青森県", "ｱｵﾓﾘ", "東北"},
    {"岩手県", "ｲﾜﾃ", "東北"},
    {"宮城県", "ﾐﾔｷﾞ", "東北"},
    {"秋田県", "ｱｷﾀ", "東北"},
    {"山形県", "ﾔﾏｶﾞﾀ", "東北"},
    {"福島県", "ﾌｸｼﾏ", "東北"},
    {"茨城県", "ｲﾊﾞﾗｷ", "関東"},
    {"栃木県", "ﾄﾁｷﾞ", "関東"},
    {"群馬県", "ｸﾞﾝﾏ", "関東"},
    {"埼玉県", "ｻｲﾀﾏ", "関東"},
    {"千葉県", "ﾁﾊﾞ", "関東"},
    {"東京都", "ﾄｳｷｮｳ", "関東"},
    {"神奈川県", "ｶﾅｶﾞﾜ", "関東"},
    {"新潟県", "ﾆｲｶﾞﾀ", "北信越"},
    {"富山県", "ﾄﾔﾏ", "北信越"},
    {"石川県", "ｲｼｶﾜ", "北信越"},
    {"福井県", "ﾌｸｲ", "北信越"},
    {"山梨県", "ﾔﾏﾅｼ", "関東"},
    {"長野県", "ﾅｶﾞﾉ", "北信越"},
    {"岐阜県", "ｷﾞﾌ", "東海"},
    {"静岡県", "ｼｽﾞｵｶ", "東海"},
    {"愛知県", "ｱｲﾁ", "東海"},
    {"三重県", "ﾐｴ", "東海"},
    {"滋賀県", "ｼｶﾞ", "近畿"},
    {"京都府", "ｷｮｳﾄ", "近畿"},
    {"大阪府", "ｵｵｻｶ", "近畿"},
    {"兵庫県", "ﾋｮｳｺﾞ", "近畿"},
    {"奈良県", "ﾅﾗ", "近畿"},
    {"和歌山県", "ﾜｶﾔﾏ", "近畿"},
    {"鳥取県", "ﾄｯﾄﾘ", "中国"},
    {"島根県", "ｼﾏﾈ", "中国"},
    {"岡山県", "ｵｶﾔﾏ", "中国"},
    {"広島県", "ﾋﾛｼﾏ", "中国"},
    {"山口県", "ﾔﾏｸﾞﾁ", "中国"},
    {"徳島県", "ﾄｸｼﾏ", "四国"},
    {"香川県", "ｶｶﾞﾜ", "四国"},
    {"愛媛県", "ｴﾋﾒ", "四国"},
    {"高知県", "ｺｳﾁ", "四国"},
    {"福岡県", "ﾌｸｵｶ", "九州"},
    {"佐賀県", "ｻｶﾞ", "九州"},
    {"長崎県", "ﾅｶﾞｻｷ", "九州"},
    {"熊本県", "ｸﾏﾓﾄ", "九州"},
    {"大分県", "ｵｵｲﾀ", "九州"},
    {"宮崎県", "ﾐﾔｻﾞｷ", "九州"},
    {"鹿児島県", "ｶｺﾞｼﾏ", "九州"},
    {"沖縄県", "ｵｷﾅﾜ", "九州"},
}};

// A name or place in kanji with its half-width kana reading; the kana is what the Kana fields of
// teams and competitors take.
struct Word {
    const char* kanji;
    const char* kana;
};

// writeTeams picks a family name by team index and again by index plus 5, for team indexes 0 to
// 11, so this table needs at least 17 rows.
constexpr std::array<Word, 21> kFamilyNames {{
    {"佐藤", "ｻﾄｳ"},
    {"鈴木", "ｽｽﾞｷ"},
    {"高橋", "ﾀｶﾊｼ"},
    {"田中", "ﾀﾅｶ"},
    {"伊藤", "ｲﾄｳ"},
    {"渡辺", "ﾜﾀﾅﾍﾞ"},
    {"山本", "ﾔﾏﾓﾄ"},
    {"中村", "ﾅｶﾑﾗ"},
    {"小林", "ｺﾊﾞﾔｼ"},
    {"加藤", "ｶﾄｳ"},
    {"吉田", "ﾖｼﾀﾞ"},
    {"山田", "ﾔﾏﾀﾞ"},
    {"佐々木", "ｻｻｷ"},
    {"山口", "ﾔﾏｸﾞﾁ"},
    {"松本", "ﾏﾂﾓﾄ"},
    {"井上", "ｲﾉｳｴ"},
    {"木村", "ｷﾑﾗ"},
    {"林", "ﾊﾔｼ"},
    {"斎藤", "ｻｲﾄｳ"},
    {"清水", "ｼﾐｽﾞ"},
    {"髙橋", "ﾀｶﾊｼ"},
}};

// writeTeams takes the name at each team index 0 to 11, so this table and the female one below
// each need at least 12 rows.
constexpr std::array<Word, 12> kMaleNames {{
    {"太郎", "ﾀﾛｳ"},
    {"翔太", "ｼｮｳﾀ"},
    {"大輝", "ﾀﾞｲｷ"},
    {"健太", "ｹﾝﾀ"},
    {"拓海", "ﾀｸﾐ"},
    {"蓮", "ﾚﾝ"},
    {"悠斗", "ﾕｳﾄ"},
    {"陸", "ﾘｸ"},
    {"湊", "ﾐﾅﾄ"},
    {"大和", "ﾔﾏﾄ"},
    {"誠", "ﾏｺﾄ"},
    {"浩二", "ｺｳｼﾞ"},
}};

constexpr std::array<Word, 12> kFemaleNames {{
    {"花子", "ﾊﾅｺ"},
    {"美咲", "ﾐｻｷ"},
    {"陽菜", "ﾋﾅ"},
    {"結衣", "ﾕｲ"},
    {"葵", "ｱｵｲ"},
    {"さくら", "ｻｸﾗ"},
    {"愛", "ｱｲ"},
    {"彩", "ｱﾔ"},
    {"優花", "ﾕｳｶ"},
    {"七海", "ﾅﾅﾐ"},
    {"真由美", "ﾏﾕﾐ"},
    {"恵子", "ｹｲｺ"},
}};

// Team home towns of the two demonstration prefectures.
constexpr std::array<Word, 10> kTokyoTowns {{
    {"渋谷", "ｼﾌﾞﾔ"},
    {"新宿", "ｼﾝｼﾞｭｸ"},
    {"品川", "ｼﾅｶﾞﾜ"},
    {"世田谷", "ｾﾀｶﾞﾔ"},
    {"練馬", "ﾈﾘﾏ"},
    {"八王子", "ﾊﾁｵｳｼﾞ"},
    {"町田", "ﾏﾁﾀﾞ"},
    {"立川", "ﾀﾁｶﾜ"},
    {"府中", "ﾌﾁｭｳ"},
    {"江東", "ｺｳﾄｳ"},
}};

// Each prefecture's town table needs at least six rows: writeRelayExport names relay teams 1 to 6
// after its first six towns.
constexpr std::array<Word, 10> kKanagawaTowns {{
    {"横浜", "ﾖｺﾊﾏ"},
    {"川崎", "ｶﾜｻｷ"},
    {"相模原", "ｻｶﾞﾐﾊﾗ"},
    {"藤沢", "ﾌｼﾞｻﾜ"},
    {"横須賀", "ﾖｺｽｶ"},
    {"平塚", "ﾋﾗﾂｶ"},
    {"鎌倉", "ｶﾏｸﾗ"},
    {"厚木", "ｱﾂｷﾞ"},
    {"小田原", "ｵﾀﾞﾜﾗ"},
    {"大和", "ﾔﾏﾄ"},
}};

// A competitor's Basho holds a position here plus one (1 to 8), which matches the numbers under
// which createDemoInstallation writes these venues.
constexpr std::array<const char*, 8> kVenues {"辰巳国際", "東京体育館", "横浜国際", "相模原総合",
    "県立プール", "市民プール", "大学プール", "国際センター"};

// Long-course times in seconds of a typical club swimmer, per event.
constexpr std::array<double, store::kEvents> kBaseSeconds {15.0, 30.0, 65.0, 140.0, 300.0, 620.0,
    1180.0, 18.0, 36.0, 78.0, 168.0, 20.0, 40.0, 86.0, 185.0, 16.5, 33.0, 74.0, 165.0, 76.0, 165.0,
    350.0};

// A small generator of its own, so the same seed gives the same installation everywhere.
class Random {
public:
    // Each seed gives one fixed sequence, so every draw made after it depends on how many draws
    // came before. Changing the order of the register, team or relay writers changes all the data
    // that follows.
    explicit Random(std::uint32_t seed)
        : m_state(seed * 2654435761u + 1)
    {
    }
    // The three shift-and-xor steps of xorshift32; the state carries from one call to the next.
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n-1 from the remainder; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // Steps of a millionth from lo up to, but never reaching, hi.
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000) / 1000000.0; }

private:
    std::uint32_t m_state;
};

// Packs a time into the mmsshh integer of the best-time fields: 65.43 s gives 6543 hundredths,
// which splits into 1 minute and 543, so the result is 10543.
std::int32_t mmsshh(double seconds)
{
    // Adding 0.5 before the cut rounds to the nearest hundredth.
    const auto hundredths = static_cast<std::int32_t>(seconds * 100 + 0.5);
    return (hundredths / 6000) * 10000 + (hundredths % 6000);
}

// Pads with leading zeros but never truncates: (7, 3) gives "007", while (1234, 3) stays "1234".
std::string digits(int value, int width)
{
    std::string s = std::to_string(value);
    return std::string(
               static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), '0')
        + s;
}

// Code 13 gets the Tokyo towns; every other code gets the Kanagawa towns.
const std::array<Word, 10>& townsOf(int code)
{
    return code == 13 ? kTokyoTowns : kKanagawaTowns;
}

// Writes 12 teams per prefecture, numbered 1 to 12: ten clubs, one per town, then two school teams
// that reuse the first two towns through i % 10.
void writeTeams(store::WorkingValues& wv, int code, std::int32_t month)
{
    const auto& towns = townsOf(code);
    const std::string pref = kPrefectures[static_cast<std::size_t>(code - 1)].name;
    store::OpenTeamFile(wv);
    for (std::size_t i = 0; i < towns.size() + 2; ++i) {
        const bool school = i >= towns.size();
        const Word& town = towns[i % towns.size()];
        store::TeamRecord t = store::TeamRecord::empty();
        // The team number is the prefecture code text followed by 001 to 012. Competitors refer to
        // teams in the same form through Shozoku.
        t.Bango = store::prefectureCodeText(code) + digits(static_cast<int>(i) + 1, 3);
        t.Danmei1 = std::string(town.kanji) + (school ? "高等学校水泳部" : "スイミングクラブ");
        t.Danmei2 = std::string(town.kanji) + (school ? "高" : "ＳＣ");
        t.Kana1 = std::string(town.kana) + (school ? "ｺｳｺｳ" : "ｽｲﾐﾝｸﾞ");
        t.Kana2 = town.kana;
        t.Shubetu = school ? "101000" : "100000";
        t.Namae1 = std::string(kFamilyNames[i].kanji) + "　" + kMaleNames[i].kanji;
        // With i up to 11 this reads family name 16, so the family table must keep its 17 or more
        // rows.
        t.Namae2 = std::string(kFamilyNames[i + 5].kanji) + "　" + kFemaleNames[i].kanji;
        t.Yubin1 = digits(100 + static_cast<int>(i), 3) + "-"
            + digits(1000 + static_cast<int>(i) * 7, 4);
        t.Zusho11 = pref + town.kanji + "１－" + std::to_string(i + 1);
        t.Denwa1 = (code == 13 ? "03-3" : "045-2") + digits(100 + static_cast<int>(i), 3) + "-"
            + digits(1234 + static_cast<int>(i), 4);
        // Torbi takes the April yyyymm of the registration year, the same value that competitors
        // get.
        t.Torbi = month;
        store::WriteTeam(wv, static_cast<std::int16_t>(i + 1), t);
    }
}

// Fills one register, male or female, with numbers 1 to competitorsPerRegister. photoNumber
// carries over between the two registers of a prefecture, so their photo file names never collide.
void writeRegister(store::WorkingValues& wv, int code, bool female, const DemoOptions& options,
    Random& rnd, std::int32_t month, int year, int& photoNumber)
{
    // The sex folder is set on wv before the register is opened and before the photo folder path
    // is built from it.
    wv.sexFolder = female ? "onna" : "otoko";
    store::OpenRegister(wv);
    const auto& towns = townsOf(code);
    const std::string pref = kPrefectures[static_cast<std::size_t>(code - 1)].name;
    const fs::path imgFolder = wv.host(store::sexFolderPath(wv) + "img\\");
    const int teams = static_cast<int>(towns.size()) + 2;
    for (int k = 1; k <= options.competitorsPerRegister; ++k) {
        // The competitor is built in wv.current, and WriteCompetitor then writes it from there.
        store::CompetitorRecord& r = wv.current;
        r = store::CompetitorRecord::empty();
        const Word& family = kFamilyNames[static_cast<std::size_t>(
            rnd.below(static_cast<int>(kFamilyNames.size())))];
        const auto& given = female ? kFemaleNames : kMaleNames;
        const Word& first
            = given[static_cast<std::size_t>(rnd.below(static_cast<int>(given.size())))];
        // Every twentieth competitor is not numbered yet, as after an entry import.
        if (k % 20 != 0)
            r.Bango = store::prefectureCodeText(code) + (female ? "5" : "1") + digits(k, 4);
        // The full-width space between family and given name matches the one used for team
        // contacts.
        r.Namae = std::string(family.kanji) + "　" + first.kanji;
        r.Kanamei = std::string(family.kana) + " " + first.kana;
        // Ages run from 7 to 41. The day is drawn from 1 to 28, so every month gives a real date.
        const int age = 7 + rnd.below(35);
        r.Seinen = (year - age) * 10000 + (1 + rnd.below(12)) * 100 + 1 + rnd.below(28);
        r.Sei = female ? "5" : "1";
        r.Shubetu = rnd.below(10) == 0 ? "100010" : "100000";
        const int team = 1 + rnd.below(teams);
        r.Shozoku[0] = store::prefectureCodeText(code) + digits(team, 3);
        // One in four also gets a second team, the next number with wrap-around (team 12 becomes
        // 1), so it never equals the first team.
        if (rnd.below(4) == 0)
            r.Shozoku[1] = store::prefectureCodeText(code) + digits(1 + (team % teams), 3);
        const Word& town
            = towns[static_cast<std::size_t>(rnd.below(static_cast<int>(towns.size())))];
        r.ZYuu = digits(100 + rnd.below(900), 3) + digits(rnd.below(10000), 4);
        r.ZZusho1 = pref + town.kanji + std::to_string(1 + rnd.below(9)) + "－"
            + std::to_string(1 + rnd.below(30));
        r.ZDen = (code == 13 ? "03-" : "045-") + digits(1000 + rnd.below(9000), 4) + "-"
            + digits(rnd.below(10000), 4);
        r.Shoribi = month;
        r.Tavoru = month;
        // One in three gets an Idbi one year before the registration month (month is yyyymm, so
        // minus 100 is a year). The rest get 0.
        r.Idbi = rnd.below(3) == 0 ? month - 100 : 0;
        // Larger ability means slower times: female times are 8% slower and swimmers under 12 are
        // 15% slower.
        const double ability
            = rnd.uniform(0.85, 1.35) * (female ? 1.08 : 1.0) * (age < 12 ? 1.15 : 1.0);
        // Three to seven draws. An event drawn twice is simply overwritten, so a competitor may
        // end with fewer events than draws.
        const int events = 3 + rnd.below(5);
        for (int n = 0; n < events; ++n) {
            const int e = rnd.below(store::kEvents);
            for (int c = 0; c < store::kCourses; ++c) {
                // Course 1 is left out half of the time, and when kept it is 2% faster.
                if (c == 1 && rnd.below(2) == 0)
                    continue;
                const double seconds = kBaseSeconds[static_cast<std::size_t>(e)] * ability
                    * (c == 1 ? 0.98 : 1.0) * rnd.uniform(0.97, 1.03);
                r.Kiroku[c][e] = mmsshh(seconds);
                r.Kizitu[c][e]
                    = (year - rnd.below(2)) * 10000 + (1 + rnd.below(12)) * 100 + 1 + rnd.below(28);
                r.Basho[c][e] = 1 + rnd.below(static_cast<int>(kVenues.size()));
                r.Sho[c][e] = "1";
            }
        }
        // About one competitor in six gets a photo, written as dsc plus a 5-digit number, for
        // example dsc00003.jpg.
        if (rnd.below(6) == 0) {
            ++photoNumber;
            r.ImgNo = digits(photoNumber, 5);
            platform::writeFileAtomically(imgFolder / ("dsc" + r.ImgNo + ".jpg"),
                demo::portrait(static_cast<std::size_t>(photoNumber)));
        }
        // registerCount is raised to k before WriteCompetitor stores record k.
        wv.registerCount = k;
        store::WriteCompetitor(wv, k);
    }
    // The indexes are built once, after all records, and then the register is closed before the
    // next sex opens its own.
    store::RebuildIndexes(wv);
    wv.registerFile.close();
}

// A competition export of the summer meet with relays of both demonstration prefectures, for
// リレー › 転送入力: four relay events per sex, six teams each, and one relay swum twice (a heat
// and a faster final) for the relay adjustment to find.
void writeRelayExport(const fs::path& exchangeFolder, Random& rnd, int year)
{
    // 188 quoted fields, a line break after every 20th and after the last, which makes ten lines.
    // Only field 2 and field 5 (the venue) hold values.
    std::string games;
    for (int f = 1; f <= 188; ++f) {
        const std::string value = f == 2 ? "1" : f == 5 ? "\"辰巳国際　水泳場\"" : "\"\"";
        games += value + (f % 20 == 0 || f == 188 ? "\r\n" : ",");
    }
    const std::string day = std::to_string(year) + "/07/20";
    // style and distance go into the export as bare numbers.
    struct Relay {
        int style, distance;
        double seconds; // a club team's time
    };
    constexpr std::array<Relay, 4> kRelays {
        {{7, 3, 68.0}, {7, 4, 150.0}, {6, 3, 60.0}, {6, 4, 134.0}}};
    std::string results;
    // One line per team for 2 prefectures × 2 sexes × 4 relays × 6 teams, plus one more for each
    // event's first team: 112 lines of 100 quoted fields.
    for (int code : kDemoPrefectures) {
        const auto& towns = townsOf(code);
        for (int sex = 1; sex <= 2; ++sex) {
            const auto& given = sex == 2 ? kFemaleNames : kMaleNames;
            for (const Relay& relay : kRelays) {
                for (int team = 1; team <= 6; ++team) {
                    // Built fresh for each team, so fields that are not set stay empty strings.
                    std::array<std::string, 100> field;
                    field[0] = std::to_string(sex);
                    field[1] = std::to_string(relay.style);
                    field[2] = std::to_string(relay.distance);
                    field[8]
                        = std::string(towns[static_cast<std::size_t>(team - 1)].kanji) + "ＳＣ";
                    for (int w = 0; w < 4; ++w) {
                        // Swimmer w fills the four fields from 10 + 4w: a competitor number, then
                        // (after one empty field) a name and a yyyy/mm/dd birth date.
                        const auto at = static_cast<std::size_t>(10 + 4 * w);
                        field[at] = store::prefectureCodeText(code) + (sex == 2 ? "5" : "1")
                            + digits(1 + rnd.below(299), 4);
                        field[at + 2]
                            = std::string(kFamilyNames[static_cast<std::size_t>(rnd.below(
                                                           static_cast<int>(kFamilyNames.size())))]
                                              .kanji)
                            + "　"
                            + given[static_cast<std::size_t>(
                                        rnd.below(static_cast<int>(given.size())))]
                                  .kanji;
                        // The birth year is 12 to 17 years before the meet.
                        field[at + 3] = std::to_string(year - 12 - rnd.below(6)) + "/"
                            + digits(1 + rnd.below(12), 2) + "/" + digits(1 + rnd.below(28), 2);
                    }
                    field[28] = day;
                    field[30] = store::prefectureCodeText(code) + digits(team, 3);
                    const double seconds
                        = relay.seconds * (sex == 2 ? 1.1 : 1.0) * rnd.uniform(0.95, 1.1);
                    // Turns an mmsshh value into text: 10543 gives "1:05.43", and 5821 gives
                    // "58.21".
                    auto timeText = [](std::int32_t t) {
                        const std::string d = std::to_string(t);
                        return t >= 10000
                            ? d.substr(0, d.size() - 4) + ":" + d.substr(d.size() - 4, 2) + "."
                                + d.substr(d.size() - 2)
                            : d.substr(0, d.size() - 2) + "." + d.substr(d.size() - 2);
                    };
                    // The first team of each event swam a heat too, slower than its final.
                    for (int swim = team == 1 ? 2 : 1; swim >= 1; --swim) {
                        // The heat (swim 2) is written first at 2% slower, then the final, so the
                        // final is the faster and later of the two lines.
                        const double t = seconds * (swim == 2 ? 1.02 : 1.0);
                        field[35] = timeText(mmsshh(t));
                        // The split is a quarter of the time, made 3% slower.
                        field[36] = timeText(mmsshh(t / 4 * 1.03));
                        for (std::size_t i = 0; i < field.size(); ++i)
                            results
                                += "\"" + field[i] + "\"" + (i + 1 < field.size() ? "," : "\r\n");
                    }
                }
            }
        }
    }
    // Both files are written in CP932 with CRLF line ends.
    platform::writeFileAtomically(exchangeFolder / "Games.dat", platform::cp932::encode(games));
    platform::writeFileAtomically(exchangeFolder / "Results.Dat", platform::cp932::encode(results));
}

// The link file's column template: the external system's own file, whose 51 column names the
// link export copies; the demonstration installation brings names of its own.
void writeLinkTemplate(const platform::Drives& drives)
{
    // One line of kLinkFields quoted names, "項目01", "項目02" and so on, separated by commas.
    std::string names;
    for (int i = 1; i <= exchange::kLinkFields; ++i)
        names += (i > 1 ? ",\"項目" : "\"項目") + digits(i, 2) + "\"";
    const fs::path file = drives.toHost(std::string(exchange::kLinkTemplate));
    // Its folder may not exist yet, so the folder is created before the file is written.
    fs::create_directories(file.parent_path());
    platform::writeFileAtomically(file, platform::cp932::encode(names + "\r\n"));
}

} // namespace

namespace {

// Lies in the data folder while a demonstration installation is being made: a data folder that
// holds it is what a failed run left, which the next run may replace.
constexpr const char* kUnfinishedMarker = "c:\\swim\\data\\demo.unfinished";

} // namespace

// Answers false when there is no drive c. A data folder that still holds the unfinished marker
// also counts as no installation, so a failed run can be replaced. Errors from fs::exists read as
// "not there".
bool installationExists(const platform::Drives& drives)
{
    if (!drives.driveAvailable('c'))
        return false;
    std::error_code ec;
    // dr_tor.ctl alone is enough, whatever the data folder holds.
    if (fs::exists(drives.toHost("c:\\hakuten\\ctl\\dr_tor.ctl"), ec))
        return true;
    return fs::exists(drives.toHost(kDemoDataFolder), ec)
        && !fs::exists(drives.toHost(kUnfinishedMarker), ec);
}

void createDemoInstallation(
    const platform::Drives& drives, const platform::Clock& clock, const DemoOptions& options)
{
    // Refuses when an installation exists, before anything is created.
    if (installationExists(drives))
        throw Error(ErrorNumber::PermissionDenied, "既にインストールされています");
    fs::create_directories(drives.driveFolder('c'));
    // What a failed run left goes: registers would otherwise be appended to.
    if (fs::exists(drives.toHost(kUnfinishedMarker)))
        fs::remove_all(drives.toHost(kDemoDataFolder));
    for (const char* folder : {"c:\\hakuten\\bin", "c:\\hakuten\\ctl", "c:\\hakuten\\temp",
             kDemoDataFolder, kDemoExchangeFolder, kDemoEntryFolder})
        fs::create_directories(drives.toHost(folder));
    // Written only after the data folder exists, because the marker lives inside it. It stays
    // until every file below is written.
    platform::writeFileAtomically(drives.toHost(kUnfinishedMarker), "");

    const platform::Date today = clock.today();
    // The registration year starts in April.
    const int year = today.month >= 4 ? today.year : today.year - 1;
    const std::int32_t month = year * 100 + 4;

    // Gets its own Drives over the same root, with the data folder set before any store call.
    store::WorkingValues wv {platform::Drives(drives.root())};
    wv.dataFolder = kDemoDataFolder;

    for (int code = 1; code <= static_cast<int>(kPrefectures.size()); ++code) {
        const Prefecture& p = kPrefectures[static_cast<std::size_t>(code - 1)];
        // The same 47 rows go both to the control folder and to the data folder.
        for (const char* table : {"c:\\hakuten\\ctl\\ken.ctl", "c:\\swim\\data\\ken.sys"})
            store::WritePrefecture(wv, table, code, {p.name, p.kana, p.region});
    }
    platform::writeFileAtomically(
        drives.toHost("c:\\hakuten\\ctl\\dsc9999.jpg"), demo::placeholderPhoto());

    // One character per prefecture, '1' at code minus 1: positions 12 and 13 for codes 13 and 14.
    std::string flags(store::kManagedFlagsLength, '0');
    for (int code : kDemoPrefectures)
        flags[static_cast<std::size_t>(code - 1)] = '1';
    wv.managedFlags = flags;
    store::WriteManagedPrefectures(wv);

    // Venues are numbered from 1 in table order, as Basho in writeRegister expects.
    for (std::size_t v = 0; v < kVenues.size(); ++v) {
        wv.venueName = kVenues[v];
        store::WriteVenue(wv, static_cast<std::int16_t>(v + 1));
    }

    // A single generator serves every register of both prefectures and then the relay export, in
    // this order.
    Random rnd(options.seed);
    for (int code : kDemoPrefectures) {
        wv.prefCode = store::prefectureCodeText(code);
        // Photo numbers start again from 1 for each prefecture.
        int photoNumber = 0;
        writeRegister(wv, code, false, options, rnd, month, year, photoNumber);
        writeRegister(wv, code, true, options, rnd, month, year, photoNumber);
        writeTeams(wv, code, month);
        // Closed before the next prefecture's teams are opened.
        wv.teamFile.close();
    }
    // A competition of last summer: its entry file and the result file that came back.
    exchange::writeSampleEntryFiles(drives.toHost(kDemoEntryFolder), kDemoEntryFile,
        store::prefectureCodeText(kDemoPrefectures.front()), platform::Date {year, 7, 20});
    // Must come after the registers, so that it continues the same generator sequence.
    writeRelayExport(drives.toHost(kDemoExchangeFolder), rnd, year);
    writeLinkTemplate(drives);

    // The control files last, dr_tor.ctl (which marks an installation) the very last: a run
    // that fails before them can be run again.
    const ControlFiles control(drives);
    // The start window keeps folders as its folder lists show them: without the final "\".
    auto listed
        = [](std::string_view folder) { return std::string(folder.substr(0, folder.size() - 1)); };
    // listed drops the last character: "c:\swim\ten\" becomes "c:\swim\ten".
    control.writeTransferFolder(listed(kDemoExchangeFolder));
    control.writeEntrySettings(listed(kDemoEntryFolder), 0, kDemoEntryFile);
    // dr_tor.ctl is the file that makes installationExists answer true.
    control.writeRegistrationFolder(listed(kDemoDataFolder));
    // Removed only after dr_tor.ctl exists. If the run stops in between, the control file already
    // marks a finished installation.
    platform::removeFile(drives.toHost(kUnfinishedMarker));
}

} // namespace swimreg::startup
