// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/FileWrites.h"

#include <system_error>

namespace swimreg::platform::writes {

namespace {

// Per thread, so that a command's observer sees only that command's writes. The program is
// single-threaded; tests may run installations side by side.
thread_local Observer* t_observer = nullptr;
thread_local std::uint64_t t_scopeId = 0;
std::uint64_t g_nextId = 0;

} // namespace

Scope::Scope(Observer& observer)
    : m_previous(t_observer)
    , m_previousId(t_scopeId)
{
    t_observer = &observer;
    t_scopeId = __atomic_add_fetch(&g_nextId, 1, __ATOMIC_RELAXED);
}

Scope::~Scope()
{
    t_observer = m_previous;
    t_scopeId = m_previousId;
}

Observer* observer() noexcept
{
    return t_observer;
}

std::uint64_t scopeId() noexcept
{
    return t_scopeId;
}

void aboutToChange(const std::filesystem::path& file)
{
    Observer* o = t_observer;
    if (!o)
        return;
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        o->beforeChange(file);
    else
        o->beforeCreate(file);
}

} // namespace swimreg::platform::writes
