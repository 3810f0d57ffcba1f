// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The shared routines that open the data files and move records between disk and the working
// values. Errors are platform::Error and end the command where they happen.
namespace swimreg::store {

// Opens kozin.dat of the current prefecture and sex (the work copy in web mode) and reads its
// count. When it cannot be opened, the missing prefecture, sex and photo folders are created and
// it is opened again; a second failure is reported as an error.
void OpenRegister(WorkingValues& wv);
// The folders of a register of prefecture `prefCode` that are missing: the prefecture folder, both
// sex folders and their photo folders.
void createRegisterFolders(const WorkingValues& wv, std::string_view prefCode);

// A register count read from a header, checked against the file before a pass over competitors
// 1..count: a negative count is error 9, one whose last competitor lies beyond the end of the file
// error 62 (a damaged header must not turn into billions of reads of zero bytes).
std::int32_t checkedRegisterCount(const platform::RecordFile& file, std::int32_t count);

void ClearCompetitor(WorkingValues& wv);
// Competitor k (record k + 10) into the current competitor; k = 0 clears it.
void ReadCompetitor(WorkingValues& wv, std::int32_t k);
// Competitor k as ReadCompetitor reads it, leaving the current competitor as it is.
CompetitorRecord competitorAt(const WorkingValues& wv, std::int32_t k);
// The current competitor as record k + 10, then the header with the register count in memory.
void WriteCompetitor(WorkingValues& wv, std::int32_t k);
// The current competitor as record k + 10 alone, for a writer that knows the header holds the
// count already.
void WriteCompetitorRecord(WorkingValues& wv, std::int32_t k);
// The register count in memory into the header of the open register.
void WriteRegisterCount(WorkingValues& wv);

// Opens dantai.dat of the current prefecture (or the work copy); a file shorter than 10 bytes
// has no teams.
void OpenTeamFile(WorkingValues& wv);
// Team slot k of the open team file as the team window shows it: sport flags whose numeric
// value is 0 read as "000000".
TeamRecord ReadTeam(const WorkingValues& wv, std::int16_t slot);
// The same on a team file held by a window of its own.
TeamRecord ReadTeam(const platform::RecordFile& file, std::int16_t slot);
// A team record's bytes as ReadTeam gives them.
TeamRecord teamAsRead(std::string_view bytes);
// Team slot k written; the header count is raised to k when k is larger.
void WriteTeam(WorkingValues& wv, std::int16_t slot, const TeamRecord& team);
void WriteTeam(
    platform::RecordFile& file, std::int16_t& count, std::int16_t slot, const TeamRecord& team);

// Venue k into the current venue name, with the venue count; Basho.dat is opened and closed.
void ReadVenue(WorkingValues& wv, std::int16_t k);
// The current venue name as venue k in the data folder's Basho.dat (also in web mode); the
// venue count never decreases.
void WriteVenue(WorkingValues& wv, std::int16_t k);

// kanriken.ctl into the managed-prefecture flags.
void ReadManagedPrefectures(WorkingValues& wv);
// The flags written back to the data folder's kanriken.ctl.
void WriteManagedPrefectures(const WorkingValues& wv);
// Whether prefecture code k (1..80) is managed: any character but "0" and the zero byte counts.
bool isManaged(const WorkingValues& wv, int code);
// Two-digit code text of a prefecture number ("01").
std::string prefectureCodeText(int code);
// The number of a prefecture code taken from a file: the first two characters, only as two
// digits; 0 for anything else ("00", "1A", blanks), which names no prefecture.
int prefectureNumber(std::string_view code);

// The prefecture table (ken.ctl, ken.sys): 80 records, code k at index k - 1.
std::vector<PrefectureRecord> ReadPrefectureTable(
    const WorkingValues& wv, std::string_view windowsPath);
void WritePrefecture(const WorkingValues& wv, std::string_view windowsPath, int code,
    const PrefectureRecord& record);

} // namespace swimreg::store
