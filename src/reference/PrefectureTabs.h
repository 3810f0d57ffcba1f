// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <string>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::reference {

// What the prefecture tab strip tabKen of the main window holds.
struct PrefectureTabs {
    std::vector<std::string> captions;
    bool enabled = false;
};

// The strip keeps this many tabs, disabled, while no prefecture is managed.
inline constexpr int kTabsWhenNoneManaged = 80;

// One enabled tab per managed code in ascending order, captioned "01".."80"; the current
// prefecture code becomes the first caption. With no managed code the strip is disabled with 80
// tabs (those it had keep their captions, new ones are blank) and the current code is kept.
void BuildPrefectureTabs(store::WorkingValues& wv, PrefectureTabs& tabs);

} // namespace swimreg::reference
