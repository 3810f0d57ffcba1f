// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/WorkingValues.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The link file of the competition-management system (転送 › SCM連携データ, mEscm): the
// competitors of the current register, one line per old-number index entry, under the column
// names of the external system's template.
namespace swimreg::exchange {

inline constexpr std::string_view kLinkTemplate = "c:\\ctl\\ScmSwimmerdt.w";
inline constexpr std::string_view kLinkFile = "ScmSwimmerdt.csv";
inline constexpr int kLinkFields = 51;

struct LinkExportSummary {
    std::int32_t lines = 0; // competitor lines, the header not counted
    std::filesystem::path file; // host path of the file written
};

// The name as the external system wants it (field 7 before it is cut to 8 characters): the
// 16-character name in which every pair of half-width blanks, taken from the left without
// overlap, begins with an ideographic space instead.
std::string linkName(std::string_view namae);
// Field 46: the characters before the first ideographic space of the converted name; "1" when
// there is none.
std::string familyNameLength(std::string_view convertedName);

// Writes ScmSwimmerdt.csv into the exchange folder from the template (a Windows-form or host
// path) and IndexQ.dat and kozin.dat of the current register. The file is written whole or not
// at all: a missing template, one of fewer than 51 fields, a missing index or any error on the
// way is an Error naming what failed, and an older ScmSwimmerdt.csv stays as it was.
LinkExportSummary ExportLink(
    store::WorkingValues& wv, std::string_view templatePath = kLinkTemplate);

} // namespace swimreg::exchange
