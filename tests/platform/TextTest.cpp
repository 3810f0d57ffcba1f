// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace swimreg::platform::text {
namespace {

struct TextCase {
    const char* name;
    std::function<std::string()> call;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class CharacterTest : public ::testing::TestWithParam<TextCase> { };

TEST_P(CharacterTest, CountsCharactersNotBytes)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Japanese, CharacterTest,
    ::testing::Values(TextCase {"left", [] { return left("髙橋ﾀﾛｳ", 3); }, "髙橋ﾀ"},
        TextCase {"left longer", [] { return left("水泳", 5); }, "水泳"},
        TextCase {"right", [] { return right("東京都水泳", 2); }, "水泳"},
        TextCase {"right longer", [] { return right("ab", 3); }, "ab"},
        TextCase {"mid", [] { return mid("東京都水泳協会", 4, 2); }, "水泳"},
        TextCase {"mid to end", [] { return mid("東京都水泳", 3); }, "都水泳"},
        TextCase {"mid past end", [] { return mid("水泳", 3, 1); }, ""},
        TextCase {"fit pads", [] { return fit("鈴木", 4); }, "鈴木  "},
        TextCase {"fit cuts", [] { return fit("鈴木花子", 3); }, "鈴木花"},
        TextCase {"alignRight pads", [] { return alignRight("①", 3); }, "  ①"},
        TextCase {"alignRight cuts the end", [] { return alignRight("一二三", 2); }, "一二"},
        // Only half-width blanks are trimmed; the full-width space is text.
        TextCase {"trim", [] { return trim("  　山田 "); }, "　山田"},
        TextCase {"trimRight", [] { return trimRight("ｱｲ  "); }, "ｱｲ"},
        TextCase {"trimLeft", [] { return trimLeft(" 山 "); }, "山 "},
        TextCase {"trim blanks only", [] { return trim("   "); }, ""}));

TEST(TextTest, MalformedUtf8IsOneReplacementPerByte)
{
    // Truncated, overlong, surrogate and stray bytes never swallow the valid text after them.
    EXPECT_EQ(toU32("\xE6\xB0"
                    "A"),
        U"\uFFFD\uFFFDA");
    EXPECT_EQ(toU32("\xC0\xAF\xED\xA0\x80\x80"), std::u32string(6, U'\uFFFD'));
    EXPECT_EQ(toU32("\xE6"
                    "AB水"),
        U"\uFFFDAB水");
    EXPECT_EQ(length("\xE6"
                     "AB水"),
        4u);
    EXPECT_EQ(toUtf8(U"髙😀"), "髙😀");
}

TEST(TextTest, MessagesBreakOnlyAfterAPhrase)
{
    EXPECT_EQ(columns("ｱA水"), 4u);
    const struct {
        const char* text;
        std::size_t width;
        const char* wrapped;
    } cases[] = {
        // The overflow message of the main window: after its first sentence, not inside a word.
        {"入力された値が大きすぎるため記録できません。データは変更されていません。", 48,
            "入力された値が大きすぎるため記録できません。\nデータは変更されていません。"},
        {"短い文。", 48, "短い文。"},
        // The last phrase end that fits; the space at the break goes.
        {"一二三、四五六、七八九。十一", 16, "一二三、四五六、\n七八九。十一"},
        {"Err No.53 ファイルが見つかりません", 12, "Err No.53\nファイルが見つかりません"},
        // No phrase end within the width: the first one after it; none at all: one line.
        {"あいうえおかきくけこ、さしす", 10, "あいうえおかきくけこ、\nさしす"},
        {"c:\\hakuten\\temp\\pass.dat", 8, "c:\\hakuten\\temp\\pass.dat"},
        // Line ends of the text stay.
        {"一行目\n二行目、三行目", 8, "一行目\n二行目、\n三行目"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapMessage(c.text, c.width), c.wrapped) << c.text;
}

} // namespace
} // namespace swimreg::platform::text
