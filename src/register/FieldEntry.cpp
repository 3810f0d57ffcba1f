// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/FieldEntry.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>

namespace swimreg::reg {

namespace num = platform::num;
namespace text = platform::text;
using store::CompetitorRecord;

namespace {

// Width of the stored postcode field: the seven digits without the hyphen.
constexpr std::size_t kPostcodeWidth = 7;

// A field of the record: exactly one of the pointers is set.
struct FieldRef {
    std::string* text = nullptr;
    std::int32_t* int32 = nullptr;
    std::int16_t* int16 = nullptr;
};

// Maps a box to the member of the record that Enter writes. Grid boxes choose their half by
// course: course 0 uses index 0 and any other course uses index 1. Indexed boxes go through at(),
// so an index out of range throws std::out_of_range and never writes into a neighbouring field.
FieldRef fieldOf(Box box, int course, CompetitorRecord& r)
{
    const auto i = static_cast<std::size_t>(box.index);
    const auto c = static_cast<std::size_t>(course == 0 ? 0 : 1);
    switch (box.kind) {
    case BoxKind::txtBango:
        return {.text = &r.Bango};
    case BoxKind::txtNamae:
        return {.text = &r.Namae};
    case BoxKind::txtKanamei:
        return {.text = &r.Kanamei};
    case BoxKind::txtSeinen:
        return {.int32 = &r.Seinen};
    case BoxKind::txtSei:
        return {.text = &r.Sei};
    case BoxKind::txtGakunen:
        return {.int16 = &r.Gakunen};
    case BoxKind::txtShozoku:
        return {.text = &r.Shozoku.at(i)};
    case BoxKind::txtZYuu:
        return {.text = &r.ZYuu};
    case BoxKind::txtZDen:
        return {.text = &r.ZDen};
    case BoxKind::txtZZusho1:
        return {.text = &r.ZZusho1};
    case BoxKind::txtZZusho2:
        return {.text = &r.ZZusho2};
    case BoxKind::txtKYuu:
        return {.text = &r.KYuu};
    case BoxKind::txtKDen:
        return {.text = &r.KDen};
    case BoxKind::txtKZusho1:
        return {.text = &r.KZusho1};
    case BoxKind::txtKZusho2:
        return {.text = &r.KZusho2};
    case BoxKind::txtShoribi:
        return {.int32 = &r.Shoribi};
    case BoxKind::txtTavoru:
        return {.int32 = &r.Tavoru};
    case BoxKind::txtIdbi:
        return {.int32 = &r.Idbi};
    case BoxKind::txtImgNo:
        return {.text = &r.ImgNo};
    case BoxKind::txtKiroku:
        return {.int32 = &r.Kiroku[c].at(i)};
    case BoxKind::txtKizitu:
        return {.int32 = &r.Kizitu[c].at(i)};
    case BoxKind::txtBasho:
        return {.int32 = &r.Basho[c].at(i)};
    case BoxKind::txtSho:
        return {.text = &r.Sho[c].at(i)};
    }
    return {};
}

// Returns true for an empty string too, so the callers check the length first.
bool isDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Steps down one grid row, and the last row wraps to row 0.
int nextRow(int row)
{
    return row + 1 < store::kEvents ? row + 1 : 0;
}

} // namespace

// The rules are static constexpr objects that several kinds share, so the returned reference stays
// valid for the whole run.
const EntryRule& entryRule(BoxKind kind)
{
    using enum CommitWhen;
    using enum Stored;
    // The stored part and width of this rule are never used, because its commit condition never
    // holds.
    static constexpr EntryRule never {Never, CaretText, 0};
    // A box that reads as 0 (for example one left blank) commits even with the caret at 0, so the
    // number can be cleared.
    static constexpr EntryRule bango {ZeroOrCaretMoved, CaretText, 7};
    static constexpr EntryRule name {Always, WholeText, 16};
    // Integer boxes outside the grid commit only when something was typed in front of the caret; a
    // blank box with the caret at 0 keeps the old value.
    static constexpr EntryRule integer {CaretMoved, Integer, 0};
    // Width 1 with NumberText: a typed prefix "05" reads as 5 and is stored as "5".
    static constexpr EntryRule sex {CaretMoved, NumberText, 1};
    static constexpr EntryRule team {CaretMoved, NumberText, 5};
    static constexpr EntryRule postcode {ZeroOrCaretMoved, Postcode, kPostcodeWidth};
    static constexpr EntryRule phone {Always, CaretText, 13};
    static constexpr EntryRule address {Always, WholeText, 26};
    // Unlike integer, the grid's record and date boxes also commit when blank, so emptying one
    // stores 0.
    static constexpr EntryRule gridNumber {ZeroOrCaretMoved, Integer, 0};
    static constexpr EntryRule level {CaretMoved, CaretText, 1};
    switch (kind) {
    case BoxKind::txtBango:
        return bango;
    case BoxKind::txtNamae:
    case BoxKind::txtKanamei:
        return name;
    case BoxKind::txtSeinen:
    case BoxKind::txtGakunen:
    case BoxKind::txtTavoru:
    case BoxKind::txtIdbi:
    case BoxKind::txtBasho:
        return integer;
    case BoxKind::txtSei:
        return sex;
    case BoxKind::txtShozoku:
        return team;
    case BoxKind::txtZYuu:
    case BoxKind::txtKYuu:
        return postcode;
    case BoxKind::txtZDen:
    case BoxKind::txtKDen:
        return phone;
    case BoxKind::txtZZusho1:
    case BoxKind::txtZZusho2:
    case BoxKind::txtKZusho1:
    case BoxKind::txtKZusho2:
        return address;
    case BoxKind::txtKiroku:
    case BoxKind::txtKizitu:
        return gridNumber;
    case BoxKind::txtSho:
        return level;
    // Enter never stores these two boxes; nextBox also leaves the focus on them.
    case BoxKind::txtShoribi:
    case BoxKind::txtImgNo:
        return never;
    }
    return never;
}

// Two separate cycles: the personal-data chain and the grid. txtShoribi and txtImgNo belong to
// neither, so Enter leaves the focus on them.
Box nextBox(Box box)
{
    switch (box.kind) {
    case BoxKind::txtBango:
        return {BoxKind::txtNamae};
    case BoxKind::txtNamae:
        return {BoxKind::txtKanamei};
    case BoxKind::txtKanamei:
        return {BoxKind::txtSeinen};
    case BoxKind::txtSeinen:
        return {BoxKind::txtSei};
    case BoxKind::txtSei:
        return {BoxKind::txtGakunen};
    case BoxKind::txtGakunen:
        return {BoxKind::txtShozoku, 0};
    case BoxKind::txtShozoku:
        // txtShozoku index 0 to 3 steps to the next affiliation box; the last one hands on to the
        // home postcode.
        if (box.index + 1 < store::kAffiliations)
            return {BoxKind::txtShozoku, box.index + 1};
        return {BoxKind::txtZYuu};
    case BoxKind::txtZYuu:
        return {BoxKind::txtZDen};
    case BoxKind::txtZDen:
        return {BoxKind::txtZZusho1};
    case BoxKind::txtZZusho1:
        return {BoxKind::txtZZusho2};
    case BoxKind::txtZZusho2:
        return {BoxKind::txtKYuu};
    case BoxKind::txtKYuu:
        return {BoxKind::txtKDen};
    case BoxKind::txtKDen:
        return {BoxKind::txtKZusho1};
    case BoxKind::txtKZusho1:
        return {BoxKind::txtKZusho2};
    case BoxKind::txtKZusho2:
        return {BoxKind::txtTavoru};
    case BoxKind::txtTavoru:
        return {BoxKind::txtIdbi};
    case BoxKind::txtIdbi:
        return {BoxKind::txtBango};
    case BoxKind::txtKiroku:
        return {BoxKind::txtKizitu, box.index};
    case BoxKind::txtKizitu:
        return {BoxKind::txtBasho, box.index};
    case BoxKind::txtBasho:
        return {BoxKind::txtSho, box.index};
    case BoxKind::txtSho:
        // After the last box of a row, the focus goes to the next row's record box, and the last
        // row goes back to row 0.
        return {BoxKind::txtKiroku, nextRow(box.index)};
    case BoxKind::txtShoribi:
    case BoxKind::txtImgNo:
        return box;
    }
    return box;
}

bool leavingWrites(BoxKind kind)
{
    return kind == BoxKind::txtKiroku || kind == BoxKind::txtKizitu || kind == BoxKind::txtShoribi;
}

// Row 0 wraps to the last row of the grid.
Box recordBoxAbove(int row)
{
    return {BoxKind::txtKiroku, row > 0 ? row - 1 : store::kEvents - 1};
}

Box recordBoxBelow(int row)
{
    return {BoxKind::txtKiroku, nextRow(row)};
}

// First decides from the box's rule whether Enter commits at all, then stores the value the rule
// chooses. The caret counts characters, and only WholeText looks at the text after the caret.
bool enterValue(
    Box box, std::string_view text, std::size_t caret, int course, CompetitorRecord& record)
{
    const EntryRule& rule = entryRule(box.kind);
    bool commit = false;
    switch (rule.when) {
    case CommitWhen::Never:
        break;
    case CommitWhen::Always:
        commit = true;
        break;
    case CommitWhen::ZeroOrCaretMoved:
        // For example a box emptied with the caret at position 0 still commits, because its text
        // reads as 0.
        commit = caret > 0 || num::val(text) == 0;
        break;
    case CommitWhen::CaretMoved:
        commit = caret > 0;
        break;
    }
    if (!commit)
        return false;

    // The part in front of the caret: text "12345" with the caret after 3 characters gives "123"
    // for CaretText.
    const std::string prefix = text::left(text, caret);
    const FieldRef field = fieldOf(box, course, record);
    switch (rule.stored) {
    case Stored::WholeText:
        *field.text = text::fit(text, rule.width);
        break;
    case Stored::CaretText:
        *field.text = text::fit(prefix, rule.width);
        break;
    // The prefix is read as a number and written back as number text with leading blanks trimmed:
    // "007" becomes "7".
    case Stored::NumberText:
        *field.text = text::fit(text::trimLeft(num::str(num::val(prefix))), rule.width);
        break;
    // Only the caret prefix counts here too, so a caret placed inside the postcode cuts it short.
    case Stored::Postcode:
        *field.text = storedPostcode(prefix);
        break;
    // Each integer box sets only one pointer, so checking int16 first is enough to pick the
    // field's size.
    case Stored::Integer:
        // Converted before anything is assigned, so an overflow leaves the field as it was.
        if (field.int16)
            *field.int16 = num::toInt16(num::val(prefix));
        else
            *field.int32 = num::toInt32(num::val(prefix));
        break;
    }
    return true;
}

// Only exactly three digits, a hyphen and four digits are rewritten: "123-4567" gives "1234567".
// "12-34567" is fit to 7 characters as typed.
std::string storedPostcode(std::string_view typed)
{
    if (typed.size() == 8 && typed[3] == '-' && isDigits(typed.substr(0, 3))
        && isDigits(typed.substr(4)))
        return std::string(typed.substr(0, 3)) + std::string(typed.substr(4));
    return text::fit(typed, kPostcodeWidth);
}

// The reverse of storedPostcode for seven stored digits: "1234567" shows as "123-4567".
std::string postcodeText(std::string_view stored)
{
    if (stored.size() == kPostcodeWidth && isDigits(stored))
        return std::string(stored.substr(0, 3)) + "-" + std::string(stored.substr(3));
    return std::string(stored);
}

} // namespace swimreg::reg
