// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// The control-file field reader, the three control files of the start window and the web list.
#include "FuzzFiles.h"
#include "platform/ControlFile.h"
#include "platform/Drives.h"
#include "platform/Error.h"
#include "startup/ControlFiles.h"
#include "startup/WebList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace swimreg;
    const std::string_view bytes = fuzz::asText(data, size);
    try {
        platform::ControlFileReader in {std::string(bytes), "fuzz"};
        // Each read takes at least one byte or fails: the loop is bounded by the input.
        for (std::size_t n = 0; n <= size + 1 && !in.atEnd(); ++n)
            (void)(n % 3 == 2 ? std::to_string(in.nextNumber()) : in.next());
    } catch (const platform::Error&) {
    }

    // Drive c: of the scratch folder holds the control folder.
    std::filesystem::create_directories(fuzz::scratchFolder() / "c");
    const platform::Drives drives(fuzz::scratchFolder());
    for (const char* name : {"dr_tor.ctl", "dr_ten.ctl", "dr_mos.ctl", "dr_web.ctl"})
        fuzz::putFile(startup::controlFile(drives, name), bytes);
    const startup::ControlFiles files(drives);
    try {
        (void)files.readRegistrationFolder();
    } catch (const platform::Error&) {
    }
    try {
        (void)files.readTransferFolder();
    } catch (const platform::Error&) {
    }
    try {
        (void)files.readEntrySettings();
    } catch (const platform::Error&) {
    }
    try {
        startup::WebList list(drives);
        list.LoadWebList();
    } catch (const platform::Error&) {
    }
    return 0;
}
