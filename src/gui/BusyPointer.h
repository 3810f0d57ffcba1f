// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Dialogs.h"

namespace swimreg::gui {

// The busy mouse pointer for as long as it lives.
struct BusyPointer {
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The normal pointer for as long as it lives, in place of one busy pointer: while the operator
// answers a message box or looks at a print preview.
class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool m_busy;
};

// While the logic asks or tells the operator, a busy pointer gives way to the normal one and
// comes back afterwards.
class NormalPointerDialogs : public platform::Dialogs {
public:
    explicit NormalPointerDialogs(platform::Dialogs& inner)
        : m_inner(inner)
    {
    }

    bool askOkCancel(std::string_view text, std::string_view title) override;
    void tell(std::string_view text, std::string_view title) override;
    platform::Answer askCancelRetryContinue(std::string_view text, std::string_view title) override;
    void progress(long long done, long long total) override { m_inner.progress(done, total); }

private:
    platform::Dialogs& m_inner;
};

} // namespace swimreg::gui
