// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Dialogs.h"

namespace swimreg::platform {

Answer ScriptedDialogs::next()
{
    // Once the queue is empty, the fallback is returned for every further question, with no limit.
    if (m_answers.empty())
        return m_fallback;
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

bool ScriptedDialogs::askOkCancel(std::string_view text, std::string_view title)
{
    // The text is recorded before the answer is drawn, so shown() lists each question even when
    // the fallback answered it.
    m_shown.push_back({"ask", std::string(text), std::string(title)});
    // Only Cancel means no here; a queued Retry or Continue counts as OK.
    return next() != Answer::Cancel;
}

void ScriptedDialogs::tell(std::string_view text, std::string_view title)
{
    m_shown.push_back({"tell", std::string(text), std::string(title)});
}

Answer ScriptedDialogs::askCancelRetryContinue(std::string_view text, std::string_view title)
{
    m_shown.push_back({"retry", std::string(text), std::string(title)});
    // The answer is passed on exactly as queued, so an Ok from the queue or the fallback reaches
    // the caller unchanged.
    return next();
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> out;
    out.reserve(m_shown.size());
    for (const auto& s : m_shown)
        out.push_back(s.text);
    return out;
}

} // namespace swimreg::platform
