// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::teams {

// The short name (Danmei2, 12 characters as stored) of the team with this number, looked up in
// dantai.dat of the prefecture its first two characters name: the first team slot of that file
// whose number equals the one wanted wins. Empty when those two characters have the value 0, when
// no slot matches, and when that prefecture has no folder or no team file: a lookup reads only,
// it creates no folders or files for a prefecture the installation does not keep.
std::string teamShortName(const store::WorkingValues& wv, std::string_view teamNumber);

// The same lookup for a command that asks for many teams: each prefecture's team file is read
// once, the first time one of its teams is asked for. The files must not change meanwhile.
class TeamShortNames {
public:
    explicit TeamShortNames(const store::WorkingValues& wv)
        : m_wv(wv)
    {
    }

    const std::string& find(std::string_view teamNumber);

private:
    // Team number to short name, the first slot of a number kept.
    using Names = std::map<std::string, std::string, std::less<>>;

    const store::WorkingValues& m_wv;
    std::map<std::string, Names, std::less<>> m_prefectures;
};

} // namespace swimreg::teams
