// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "support/GeneratedRegister.h"

#include "store/Records.h"
#include "store/Store.h"

#include <string>

namespace swimreg::test {

void writeGeneratedRegister(store::WorkingValues& wv, std::int32_t count)
{
    // The register file is opened first, because both writes and the close below go through
    // wv.registerFile.
    store::OpenRegister(wv);
    std::string bytes;
    // Reserving count records at once lets the loop append each encoded record without regrowing
    // the buffer.
    bytes.reserve(static_cast<std::size_t>(count) * store::competitor::kLength);
    for (std::int32_t k = 1; k <= count; ++k) {
        store::CompetitorRecord r = store::CompetitorRecord::empty();
        r.Bango = std::to_string(1000000 + k);
        r.Kanamei = "ｶﾅ" + std::to_string(k);
        r.Namae = "選手" + std::to_string(k);
        // The year is 1980 plus k mod 30, the month is 1 plus k mod 12, and the day is 1 plus k
        // mod 28. For k = 1 this gives 19800101 + 10000 + 100 + 1 = 19810202.
        r.Seinen = 19800101 + 10000 * (k % 30) + 100 * (k % 12) + k % 28;
        r.Sei = wv.sexFolder == "onna" ? "5" : "1";
        r.Shozoku[0] = "13001";
        bytes += r.encode();
    }
    // All records go down in one write, starting at the first record position (1-based, hence +
    // 1). The count header is written only afterwards.
    wv.registerFile.writeRange(store::competitor::kFirstRecordOffset + 1, bytes);
    wv.registerFile.write(1, store::countHeader32(store::competitor::kLength, count));
    wv.registerFile.close();
    // The count is kept in wv to match the header just written, since the register is left closed.
    wv.registerCount = count;
}

} // namespace swimreg::test
