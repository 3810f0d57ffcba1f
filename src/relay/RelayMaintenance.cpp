// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayMaintenance.h"

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>

namespace swimreg::relay {

namespace num = platform::num;
using platform::text::shown;

namespace {

// The messages of ∨ and ∧ at either end of the file.
std::string noneAfter(std::int32_t n)
{
    // Names the count, so the last entry's number appears in the message.
    return num::str(std::int64_t {n}) + "より大きいデータはありません。";
}
constexpr std::string_view kNoneBefore = "１より小さいレコードはありません。";
// 確定 on a file without entries would write an entry beyond the count, where nothing reads it.
constexpr std::string_view kNothingToStore
    = "データがありません。新規またはコピーで追加してください。";

constexpr std::string_view kNoPrefecture = "管理県が設定されていません。";

} // namespace

// Numbers are shown as plain digits (14523 for 1:45.23); texts go through `shown`.
RelayForm formOf(const RelayRecord& r)
{
    RelayForm f;
    f.txtKiro = std::to_string(r.Kiro);
    f.txtkiro1ei = std::to_string(r.kiro1ei);
    f.txtShozoku = shown(r.Shozoku);
    f.txtBasho = shown(r.Basho);
    f.txtNichi = shown(r.Nichi);
    for (std::size_t s = 0; s < kSwimmers; ++s) {
        f.txtBango[s] = shown(r.Bango[s]);
        f.txtQbango[s] = shown(r.Qbango[s]);
        f.txtNamae[s] = shown(r.Namae[s]);
        f.txtGakunen[s] = shown(r.Gakunen[s]);
        f.txtNenrei[s] = std::to_string(r.Nenrei[s]);
    }
    return f;
}

// Texts are taken exactly as typed; only the time and age boxes are converted, and those
// conversions may throw.
RelayRecord recordOf(const RelayForm& f)
{
    RelayRecord r;
    r.Kiro = num::toInt32(num::val(f.txtKiro));
    r.kiro1ei = num::toInt32(num::val(f.txtkiro1ei));
    r.Shozoku = f.txtShozoku;
    r.Basho = f.txtBasho;
    r.Nichi = f.txtNichi;
    for (std::size_t s = 0; s < kSwimmers; ++s) {
        r.Bango[s] = f.txtBango[s];
        r.Qbango[s] = f.txtQbango[s];
        r.Namae[s] = f.txtNamae[s];
        r.Gakunen[s] = f.txtGakunen[s];
        r.Nenrei[s] = num::toInt16(num::val(f.txtNenrei[s]));
    }
    return r;
}

RelayMaintenance::RelayMaintenance(store::WorkingValues& wv, platform::Dialogs& dialogs)
    : m_wv(wv)
    , m_dialogs(dialogs)
{
}

std::array<std::string, kRelayEvents.size()> RelayMaintenance::eventNames()
{
    std::array<std::string, kRelayEvents.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(kRelayEvents[i].name);
    return names;
}

void RelayMaintenance::open()
{
    eventChosen(0);
}

void RelayMaintenance::eventChosen(int index)
{
    // An index outside the events leaves the window as it was.
    if (index < 0 || index >= static_cast<int>(kRelayEvents.size()))
        return;
    m_view.cboShu = index;
    // The old file and position are dropped first, so a failure below leaves no file behind and
    // the label reads "1 / 0".
    m_file.reset();
    m_count = 0;
    m_position = 1;
    // Without a managed prefecture the main window has no register, and no relay file belongs
    // to the window either: none is made in a folder of no prefecture.
    const int pref = m_wv.prefCode.size() == 2 ? static_cast<int>(num::val(m_wv.prefCode)) : 0;
    if (pref < 1 || pref > store::kPrefectureCodes || !store::isManaged(m_wv, pref)) {
        show();
        m_dialogs.tell(kNoPrefecture, caption);
        return;
    }
    try {
        // Missing::Create: a prefecture without a file for this event gets one, holding no
        // entries.
        m_file = openRelayFile(m_wv, m_wv.prefCode, m_wv.sexFolder, m_wv.course,
            kRelayEvents[static_cast<std::size_t>(index)].code, RelayFile::Missing::Create);
        m_count = m_file->count();
    } catch (...) {
        // A file that cannot be opened shows nothing and takes no writes.
        m_file.reset();
        // Shows the empty state before the error goes on to the caller.
        show();
        throw;
    }
    show();
}

void RelayMaintenance::sync()
{
    if (!m_file)
        return;
    const std::filesystem::path path = m_file->path();
    m_file.reset();
    // Zeroed before reopening, so a reopen that throws leaves no file and count 0, as after a
    // failed event choice.
    m_count = 0;
    m_file.emplace(path, RelayFile::Missing::Create);
    m_count = m_file->count();
    // Keeps the shown entry inside the file as it is now: position 5 with 3 entries becomes 3, and
    // with 0 entries it becomes 1.
    m_position = std::clamp(m_position, 1, std::max(m_count, 1));
}

void RelayMaintenance::showLabel()
{
    m_view.lblTitt = std::to_string(m_position) + " / " + std::to_string(m_count);
}

void RelayMaintenance::show()
{
    showLabel();
    // Past the count, which happens only on an empty file, the boxes are empty.
    if (!m_file || m_position > m_count)
        m_view.form = RelayForm {};
    else
        m_view.form = formOf(m_file->entry(m_position));
}

void RelayMaintenance::store(const RelayRecord& r)
{
    // The entry is written before the count, so a failed entry write leaves the count unchanged.
    m_file->write(m_position, r);
    m_file->writeCount(m_count);
}

void RelayMaintenance::upClicked()
{
    sync();
    // Also reached on an empty file, where the position is 1 and the count is 0.
    if (m_position >= m_count)
        m_dialogs.tell(noneAfter(m_count), caption);
    else
        ++m_position;
    show();
}

void RelayMaintenance::downClicked()
{
    sync();
    if (m_position <= 1)
        m_dialogs.tell(kNoneBefore, caption);
    else
        --m_position;
    show();
}

void RelayMaintenance::shuseClicked(const RelayForm& form)
{
    // The boxes stay as typed should the store fail.
    m_view.form = form;
    // Converted before the file is touched, so an overflow error writes nothing.
    const RelayRecord r = recordOf(form);
    sync();
    if (!m_file)
        return;
    // After sync this holds only for an empty file.
    if (m_position > m_count) {
        m_dialogs.tell(kNothingToStore, caption);
        return;
    }
    store(r);
    show();
}

void RelayMaintenance::shinkiClicked()
{
    sync();
    if (!m_file)
        return;
    // A count that would overflow 32 bits is an error, and nothing is written.
    m_count = num::checkedInt32(std::int64_t {m_count} + 1);
    m_position = m_count;
    store(RelayRecord::empty());
    // The boxes are emptied directly, without reading the new entry back.
    showLabel();
    m_view.form = RelayForm {};
}

void RelayMaintenance::copyClicked(const RelayForm& form)
{
    // The boxes keep the typed values, which become the shown entry.
    m_view.form = form;
    const RelayRecord r = recordOf(form);
    sync();
    if (!m_file)
        return;
    m_count = num::checkedInt32(std::int64_t {m_count} + 1);
    m_position = m_count;
    store(r);
    showLabel();
}

void RelayMaintenance::sakuClicked()
{
    sync();
    if (!m_file || m_count == 0) {
        show();
        return;
    }
    // Deleting the last entry moves nothing; any other entry is overwritten by the last.
    if (m_position < m_count)
        m_file->write(m_position, m_file->entry(m_count));
    // The former last entry stays in its record, beyond the count.
    m_file->writeCount(m_count - 1);
    // The count is read back from the file rather than taken from memory.
    m_count = m_file->count();
    m_position = std::clamp(m_position, 1, std::max(m_count, 1));
    show();
}

void RelayMaintenance::close()
{
    m_file.reset();
}

} // namespace swimreg::relay
