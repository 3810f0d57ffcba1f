// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamNames.h"

#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Records.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace swimreg::teams {

namespace {

namespace team = store::team;
using platform::RecordFile;

const std::string kNone;

// The prefecture code of a team number; empty when it names no prefecture.
std::string prefectureOf(std::string_view teamNumber)
{
    const std::string code = platform::text::left(teamNumber, 2);
    return platform::num::val(code) == 0 ? std::string() : code;
}

// Every team of a prefecture's dantai.dat, number to short name; none when the file or its
// folder is missing. A count beyond the file reads only the slots the file holds.
template<typename Visit>
void forEachTeam(const store::WorkingValues& wv, std::string_view prefCode, Visit&& visit)
{
    std::filesystem::path path;
    try {
        path = wv.host(store::teamFilePath(wv, prefCode));
    } catch (const std::exception&) {
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    const RecordFile file(path, team::kLength, RecordFile::Mode::ReadOnly);
    const std::uint64_t size = file.size();
    if (size < 10)
        return;
    const std::int64_t count = store::bytes::getInt16(file.read(1), 0);
    const auto held = static_cast<std::int64_t>(size / team::kLength) - team::kFirstRecordOffset;
    const std::int64_t slots = std::min(count, held);
    if (slots <= 0)
        return;
    const std::string all
        = file.readRange(team::kFirstRecordOffset + 1, static_cast<std::size_t>(slots));
    for (std::int64_t k = 0; k < slots; ++k) {
        const std::string_view record = std::string_view(all).substr(
            static_cast<std::size_t>(k) * team::kLength, team::kLength);
        std::string number = store::bytes::getText(record, team::Bango);
        std::string name = store::bytes::getText(record, team::Danmei2);
        if (!visit(number, name))
            return;
    }
}

// Team numbers compare as the padded five characters of the record field.
std::string asStored(std::string_view teamNumber)
{
    return platform::text::fit(teamNumber, team::Bango.width);
}

} // namespace

std::string teamShortName(const store::WorkingValues& wv, std::string_view teamNumber)
{
    const std::string code = prefectureOf(teamNumber);
    if (code.empty())
        return {};
    const std::string wanted = asStored(teamNumber);
    std::string found;
    forEachTeam(wv, code, [&](const std::string& number, std::string& name) {
        if (number != wanted)
            return true;
        found = std::move(name);
        return false;
    });
    return found;
}

const std::string& TeamShortNames::find(std::string_view teamNumber)
{
    const std::string code = prefectureOf(teamNumber);
    if (code.empty())
        return kNone;
    auto it = m_prefectures.find(code);
    if (it == m_prefectures.end()) {
        Names names;
        forEachTeam(m_wv, code, [&](const std::string& number, std::string& name) {
            names.try_emplace(number, std::move(name));
            return true;
        });
        it = m_prefectures.emplace(code, std::move(names)).first;
    }
    const auto name = it->second.find(asStored(teamNumber));
    return name == it->second.end() ? kNone : name->second;
}

} // namespace swimreg::teams
