// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/PrefectureTabs.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

namespace swimreg::reference {

void BuildPrefectureTabs(store::WorkingValues& wv, PrefectureTabs& tabs)
{
    // A code is managed when its flag character reads as a number other than 0.
    std::vector<std::string> captions;
    for (int k = 1; k <= store::kPrefectureCodes; ++k) {
        if (platform::num::val(platform::text::mid(wv.managedFlags, static_cast<std::size_t>(k), 1))
            != 0)
            captions.push_back(store::prefectureCodeText(k));
    }
    if (captions.empty()) {
        tabs.enabled = false;
        tabs.captions.resize(kTabsWhenNoneManaged);
        return;
    }
    tabs.enabled = true;
    tabs.captions = std::move(captions);
    wv.prefCode = tabs.captions.front();
}

} // namespace swimreg::reference
