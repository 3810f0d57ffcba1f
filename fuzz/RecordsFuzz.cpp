// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// The CP932 codec and the record and header readers of the data files: kozin.dat, dantai.dat,
// Basho.dat, ken.ctl, kanriken.ctl and the index files.
#include "FuzzFiles.h"
#include "platform/Cp932.h"
#include "platform/Error.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/Store.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace swimreg;
    const std::string_view bytes = fuzz::asText(data, size);

    // Decoding never fails; once encoded, text goes through decoding and encoding unchanged;
    // a field keeps its byte width.
    const std::string text = platform::cp932::decode(bytes);
    const std::string encoded = platform::cp932::encode(text);
    if (platform::cp932::encode(platform::cp932::decode(encoded)) != encoded)
        std::abort();
    if (platform::cp932::encodeField(text, 16).size() != 16)
        std::abort();
    (void)platform::cp932::decodeField(bytes);

    std::string record(bytes.substr(0, store::competitor::kLength));
    record.resize(store::competitor::kLength, '\0');
    (void)store::CompetitorRecord::decode(record).encode();
    (void)store::TeamRecord::decode(std::string_view(record).substr(0, store::team::kLength));
    (void)store::VenueRecord::decode(std::string_view(record).substr(0, store::venue::kLength));
    (void)store::PrefectureRecord::decode(
        std::string_view(record).substr(0, store::prefecture::kLength));

    // The same bytes as every data file of one register, read as the program opens them.
    store::WorkingValues wv {platform::Drives(fuzz::scratchFolder())};
    wv.dataFolder = (fuzz::scratchFolder() / "data").string() + "/";
    wv.prefCode = "13";
    wv.sexFolder = "otoko";
    const auto folder = fuzz::scratchFolder() / "data" / "ken13" / "otoko";
    for (const char* name :
        {"kozin.dat", "IndexB.dat", "IndexK.dat", "IndexN.dat", "IndexT.dat", "IndexQ.dat"})
        fuzz::putFile(folder / name, bytes);
    for (const char* name : {"dantai.dat"})
        fuzz::putFile(fuzz::scratchFolder() / "data" / "ken13" / name, bytes);
    for (const char* name : {"Basho.dat", "kanriken.ctl"})
        fuzz::putFile(fuzz::scratchFolder() / "data" / name, bytes);
    try {
        store::ReadManagedPrefectures(wv);
        for (int code = 0; code <= store::kPrefectureCodes + 1; ++code)
            (void)store::isManaged(wv, code);
    } catch (const platform::Error&) {
    }
    try {
        store::OpenRegister(wv);
        (void)store::checkedRegisterCount(wv.registerFile, wv.registerCount);
        for (int order = 0; order < 4; ++order) {
            wv.sortOrder = order;
            store::OpenActiveIndex(wv);
        }
        (void)store::FindByNumber(wv, "0000001");
        (void)store::FindByOldNumber(wv, "13001200001011");
    } catch (const platform::Error&) {
    }
    try {
        store::OpenTeamFile(wv);
        if (wv.teamCount > 0)
            (void)store::ReadTeam(wv, 1);
    } catch (const platform::Error&) {
    }
    try {
        store::ReadVenue(wv, 1);
    } catch (const platform::Error&) {
    }
    return 0;
}
