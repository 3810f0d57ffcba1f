// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"

#include <cstddef>
#include <string>
#include <string_view>

// The rules by which Enter in a box of the main window turns the box's text into a field of the
// current competitor, and the chains the focus follows from box to box.
namespace swimreg::reg {

// The boxes of frmKozin that take keys, under their control names.
enum class BoxKind {
    txtBango,
    txtNamae,
    txtKanamei,
    txtSeinen,
    txtSei,
    txtGakunen,
    txtShozoku, // index 0..4
    txtZYuu,
    txtZDen,
    txtZZusho1,
    txtZZusho2,
    txtKYuu,
    txtKDen,
    txtKZusho1,
    txtKZusho2,
    txtShoribi,
    txtTavoru,
    txtIdbi,
    txtImgNo,
    txtKiroku, // grid row 0..21
    txtKizitu,
    txtBasho,
    txtSho,
};

struct Box {
    BoxKind kind = BoxKind::txtBango;
    int index = 0; // of the control arrays txtShozoku(0..4) and the grid rows (0..21)

    friend bool operator==(const Box&, const Box&) = default;
};

// When Enter stores a value.
enum class CommitWhen {
    Never,
    Always,
    CaretMoved, // the caret is past position 0: something was typed in front
    ZeroOrCaretMoved, // as CaretMoved, or the whole text reads as the number 0 (a blank box)
};

// What Enter stores.
enum class Stored {
    WholeText, // the whole text, fit
    CaretText, // the caret prefix, fit
    Integer, // the caret prefix rounded to an integer of the field's size
    NumberText, // the shortest number text of the caret prefix, fit
    Postcode, // the caret prefix as a postcode (storedPostcode)
};

struct EntryRule {
    CommitWhen when;
    Stored stored;
    std::size_t width; // characters of a text field; 0 for an integer field
};

const EntryRule& entryRule(BoxKind kind);

// The box Enter moves the focus to: the entry chain txtBango .. txtIdbi and back, and the grid
// row by row, 記録 → 樹立日 → 樹立場所 → 樹立時所属 → the next row's 記録, row 21 back to row 0.
// txtShoribi and txtImgNo keep the focus.
Box nextBox(Box box);
// Whether the focus leaving a box of this kind writes the current competitor: the 記録, 樹立日
// and txtShoribi boxes.
bool leavingWrites(BoxKind kind);
// Up (or Down) from txtKiroku(row): the 記録 box of the row above (below), wrapping around.
Box recordBoxAbove(int row);
Box recordBoxBelow(int row);

// Enter in `box` whose text is `text` with the caret after `caret` characters: the field of
// `record` (the grid boxes on `course`) takes the value the box's rule gives, and true is
// returned; false, with the record untouched, when the rule's commit condition does not hold.
// A value too large for its integer field is error 6 and leaves the record untouched.
bool enterValue(
    Box box, std::string_view text, std::size_t caret, int course, store::CompetitorRecord& record);

// Postcodes are kept in their 7-character field as the seven bare digits, so none is lost to the
// hyphen: typed "1234567" and typed "123-4567" both store "1234567". Any other input is stored as
// typed, fit to the field.
std::string storedPostcode(std::string_view typed);
// A stored postcode of seven digits shows with the hyphen after the third ("123-4567"); anything
// else (older values such as "123-45 ") shows as stored.
std::string postcodeText(std::string_view stored);

} // namespace swimreg::reg
