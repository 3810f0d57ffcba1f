// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "relay/RelayFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::relay {

// The boxes of the relay maintenance window as the operator sees them: times and ages as
// numbers, texts as stored.
struct RelayForm {
    std::string txtKiro; // relay time, 14523 for 1:45.23
    std::string txtkiro1ei; // first swimmer's time
    std::string txtShozoku;
    std::string txtBasho;
    std::string txtNichi;
    std::array<std::string, kSwimmers> txtBango;
    std::array<std::string, kSwimmers> txtQbango;
    std::array<std::string, kSwimmers> txtNamae;
    std::array<std::string, kSwimmers> txtGakunen;
    std::array<std::string, kSwimmers> txtNenrei;

    friend bool operator==(const RelayForm&, const RelayForm&) = default;
};

// An entry as the window shows it, and the entry the boxes make: a text that is no number
// gives 0, numbers are rounded half to even; a time beyond 32 bits or an age beyond 16 bits is
// an overflow error. Texts are cut or padded to their fields when written.
RelayForm formOf(const RelayRecord& r);
RelayRecord recordOf(const RelayForm& form);

// What frmRShuse shows that changes.
struct RelayMaintenanceView {
    int cboShu = 0; // the chosen relay event, 0..6 for the codes 23..29
    std::string lblTitt; // "k / n"
    RelayForm form;
};

// The relay maintenance window frmRShuse: pages through the relay file of the main window's
// prefecture, sex and course and of the event chosen in the window; corrects, adds, copies and
// deletes entries, each change written at once. The entry shown stays within 1..max(n, 1).
// Errors are thrown and end the event; the window stays usable.
class RelayMaintenance {
public:
    static constexpr std::string_view caption = "リレーメンテナンス";
    static constexpr std::array<std::string_view, 5> swimmerCaptions {
        "番号", "旧番号", "名前", "学年", "才"};
    static constexpr std::array<std::string_view, 3> relayCaptions {"記録", "１泳者記録", "所属"};
    static constexpr std::string_view shinki = "新規";
    static constexpr std::string_view copy = "コピー";
    static constexpr std::string_view saku = "削除";
    static constexpr std::string_view shuse = "確定";
    static constexpr std::string_view up = "∨";
    static constexpr std::string_view down = "∧";

    RelayMaintenance(store::WorkingValues& wv, platform::Dialogs& dialogs);

    // The event names of cboShu, in code order.
    static std::array<std::string, kRelayEvents.size()> eventNames();

    // Opening the window: the first event, its first entry.
    void open();
    // An event chosen in cboShu: its file opened for the prefecture, sex and course the main
    // window holds now, its first entry shown.
    void eventChosen(int index);
    // ∨: the next entry, or the message that there is none after the last.
    void upClicked();
    // ∧: the previous entry, or the message that there is none before the first.
    void downClicked();
    // 確定: the boxes written as the entry shown.
    void shuseClicked(const RelayForm& form);
    // 新規: an empty entry written as the new last entry, shown with empty boxes.
    void shinkiClicked();
    // コピー: the boxes, edits included, written as a new last entry.
    void copyClicked(const RelayForm& form);
    // 削除 (no question): the last entry takes the place of the entry shown, the count goes down
    // by one. Nothing happens on an empty file.
    void sakuClicked();
    // Closing the window closes the file.
    void close();

    const RelayMaintenanceView& view() const { return m_view; }
    std::int32_t count() const { return m_count; }
    std::int32_t position() const { return m_position; }

private:
    // The count as the file holds it now: the main window's relay commands may have changed the
    // file since the last event, and a count written from memory would cut their entries off.
    void sync();
    void show();
    void showLabel();
    void store(const RelayRecord& r);

    store::WorkingValues& m_wv;
    platform::Dialogs& m_dialogs;
    std::optional<RelayFile> m_file;
    std::int32_t m_count = 0;
    std::int32_t m_position = 1;
    RelayMaintenanceView m_view;
};

} // namespace swimreg::relay
