// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// The entry and result file reader (*.mos, *.tor, *.kek): header, count check, every entry.
#include "FuzzFiles.h"
#include "exchange/EntryFile.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace swimreg;
    const auto file = fuzz::scratchFolder() / "taikai.mos";
    fuzz::putFile(file, fuzz::asText(data, size));
    try {
        const exchange::EntryFile entries(file);
        const std::int32_t held = entries.held();
        for (std::int32_t i = 1; i <= held; ++i) {
            const exchange::EntryFileRecord e = entries.entry(i);
            (void)e.male();
            (void)e.teamCode();
            (void)e.birthText();
            try {
                (void)exchange::entryPrefecture(e, i);
            } catch (const platform::Error&) {
            }
        }
    } catch (const platform::Error&) {
        // A damaged file is refused with an error; anything else is a finding.
    }
    return 0;
}
