// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// The relay transfer input's readers of a competition export: Games.dat (course and venue) and
// Results.Dat (blocks of 100 fields), through to the relay files they append to. The input is
// Games.dat, a NUL byte, then Results.Dat.
#include "FuzzFiles.h"
#include "platform/Drives.h"
#include "platform/Error.h"
#include "relay/RelayInput.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <system_error>

namespace {

using namespace swimreg;

// An installation with two managed codes, made once: one relay of each kind of prefecture code
// reaches a relay file.
store::WorkingValues& installation(const std::filesystem::path& root)
{
    static store::WorkingValues wv = [&] {
        std::filesystem::create_directories(root / "c" / "data");
        std::filesystem::create_directories(root / "c" / "exchange");
        store::WorkingValues v {platform::Drives(root)};
        v.dataFolder = "c:\\data\\";
        v.exchangeFolder = "c:\\exchange\\";
        v.managedFlags = std::string(store::kManagedFlagsLength, '0');
        v.managedFlags[12] = '1';
        v.managedFlags[26] = '1';
        store::WriteManagedPrefectures(v);
        return v;
    }();
    return wv;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::asText(data, size);
    const std::size_t split = input.find('\0');
    const std::filesystem::path root = fuzz::scratchFolder() / "relay";
    store::WorkingValues& wv = installation(root);
    fuzz::putFile(root / "c" / "exchange" / "Games.dat", input.substr(0, split));
    fuzz::putFile(root / "c" / "exchange" / "Results.Dat",
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    try {
        wv.prefCode = "13";
        (void)relay::transferRelays(wv);
    } catch (const platform::Error&) {
        // A damaged export ends the command with an error; anything else is a finding.
    }
    // Relay files grow with every run: each input starts from empty registers and relay files.
    wv.registerFile.close();
    std::error_code ec;
    for (const char* folder : {"ken13", "ken27"})
        std::filesystem::remove_all(root / "c" / "data" / folder, ec);
    return 0;
}
