// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/ImportSteps.h"

#include "exchange/EntryImport.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "store/Store.h"

namespace swimreg::exchange::steps {

namespace {

constexpr std::int32_t kProgressStep = 64;

} // namespace

std::string fileName(std::string_view path)
{
    const std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void closeFiles(store::WorkingValues& wv)
{
    wv.registerFile.close();
    wv.indexFile.close();
    wv.teamFile.close();
}

bool selectRegister(store::WorkingValues& wv, int code, std::string_view sexFolder)
{
    const std::string pref = store::prefectureCodeText(code);
    if (wv.registerFile.isOpen() && pref == wv.prefCode && sexFolder == wv.sexFolder)
        return false;
    wv.prefCode = pref;
    wv.sexFolder = std::string(sexFolder);
    store::OpenRegister(wv);
    if (wv.registerCount < 0)
        throw platform::Error(platform::ErrorNumber::SubscriptOutOfRange,
            "kozin.dat 件数 " + std::to_string(wv.registerCount));
    return true;
}

void endAfterError(store::WorkingValues& wv)
{
    try {
        selectFirstRegister(wv);
    } catch (const platform::Error&) {
        closeFiles(wv);
    }
}

std::int32_t inRegister(const store::WorkingValues& wv, std::int32_t k)
{
    return k >= 1 && k <= wv.registerCount ? k : 0;
}

Progress::Progress(platform::Dialogs& dialogs, std::int32_t total)
    : m_dialogs(dialogs)
    , m_total(total)
{
}

Progress::~Progress()
{
    if (m_total > 0)
        m_dialogs.progress(m_total, m_total);
}

void Progress::done(std::int32_t entries)
{
    if (entries < m_total && entries % kProgressStep == 0)
        m_dialogs.progress(entries, m_total);
}

} // namespace swimreg::exchange::steps
