// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/WebDownload.h"

#include <filesystem>
#include <string>
#include <string_view>

// A web server that answers with an error page, or a transfer cut short, still gives a body: the
// copies of the data files are looked at before they replace the ones in the work folder.
namespace swimreg::store {

// Why `received` cannot be the data file `name` (the work-folder name: "kozin.dat", "dantai.dat",
// "basho.dat", "indexb.dat" .. "indext.dat", "kanriken.ctl"; any case) as the server keeps it: a
// size that is not whole records, a header count the file cannot hold, managed-prefecture flags
// that are not digits. Empty when it is plausible or when `name` is none of these files.
std::string implausibleDataFile(std::string_view name, const std::filesystem::path& received);

// The check of a download into the work-folder file `name`.
platform::BodyCheck dataFileCheck(std::string_view name);

} // namespace swimreg::store
