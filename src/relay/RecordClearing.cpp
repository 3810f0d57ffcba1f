// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RecordClearing.h"

#include "platform/Dialogs.h"
#include "store/Codes.h"
#include "store/RecordBytes.h"
#include "store/Records.h"
#include "store/Store.h"

#include <algorithm>

namespace swimreg::relay {

namespace {

// Competitors read and written at a time: a register is walked in large blocks, not one record
// at a time, and holds little memory while doing so.
constexpr std::int32_t kBlock = 1024;

// The competitor record starting at byte `at` of `bytes`.
void clearCourse(std::string& bytes, std::size_t at, int course)
{
    namespace f = store::competitor;
    for (int e = 0; e < store::kEvents; ++e) {
        const std::size_t slot = f::eventSlot(course, e);
        store::bytes::putInt32(bytes, at + f::Kiroku + slot * 4, 0);
        store::bytes::putInt32(bytes, at + f::Kizitu + slot * 4, 0);
        store::bytes::putInt32(bytes, at + f::Basho + slot * 4, 0);
        bytes[at + f::Sho + slot] = ' ';
    }
}

} // namespace

std::string clearRecordsQuestion(const store::WorkingValues& wv)
{
    return "県番号" + wv.prefCode + "・" + (wv.sexFolder == "otoko" ? "男子" : "女子") + "の"
        + std::string(store::courseName(wv.course)) + "の記録をすべて消去します。よろしいですか？";
}

std::int32_t clearRecords(store::WorkingValues& wv, platform::Dialogs& dialogs)
{
    // The course is checked before the question, so a wrong one cannot clear anything.
    store::courseName(wv.course);
    if (!dialogs.askOkCancel(clearRecordsQuestion(wv), "初期化"))
        return -1;
    store::OpenRegister(wv);
    const std::int32_t count = store::checkedRegisterCount(wv.registerFile, wv.registerCount);
    // Only the cleared fields change: the bytes of a record are patched, not decoded and encoded
    // again, so nothing else of a record can be altered by the round trip.
    for (std::int32_t first = 1; first <= count; first += kBlock) {
        const std::int32_t n = std::min(kBlock, count - first + 1);
        const std::int64_t record = std::int64_t {first} + store::competitor::kFirstRecordOffset;
        std::string bytes = wv.registerFile.readRange(record, static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k)
            clearCourse(bytes, static_cast<std::size_t>(k) * store::competitor::kLength, wv.course);
        wv.registerFile.writeRange(record, bytes);
        dialogs.progress(first + n - 1, count);
    }
    return count;
}

} // namespace swimreg::relay
