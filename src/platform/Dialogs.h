// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {

enum class Answer { Ok, Cancel, Retry, Continue };

// How the core asks and tells the operator. The GUI shows message boxes, the CLI asks on the
// terminal (or answers OK with --yes), tests script the answers and record the texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // OK/Cancel question; true for OK.
    virtual bool askOkCancel(std::string_view text, std::string_view title) = 0;
    // A message with one OK button.
    virtual void tell(std::string_view text, std::string_view title) = 0;
    // The Cancel / Try Again / Continue box.
    virtual Answer askCancelRetryContinue(std::string_view text, std::string_view title) = 0;
    // Progress of long work; done of total steps. The default ignores it.
    virtual void progress(long long done, long long total)
    {
        (void)done;
        (void)total;
    }
    // Long work stopped (an error) after `done` of `total` steps: the progress display ends
    // there. The default ends it as finished work does.
    virtual void progressStopped(long long done, long long total)
    {
        (void)done;
        progress(total, total);
    }
};

// Answers from a script, recording every text it was shown: for tests and for batch runs.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind; // "ask", "tell" or "retry"
        std::string text;
        std::string title;
    };

    // Answers handed out in order; when they run out, `fallback` is given.
    explicit ScriptedDialogs(Answer fallback = Answer::Ok)
        : m_fallback(fallback)
    {
    }

    void queue(Answer answer) { m_answers.push_back(answer); }

    bool askOkCancel(std::string_view text, std::string_view title) override;
    void tell(std::string_view text, std::string_view title) override;
    Answer askCancelRetryContinue(std::string_view text, std::string_view title) override;

    const std::vector<Shown>& shown() const { return m_shown; }
    // Only the texts, in order.
    std::vector<std::string> texts() const;

private:
    Answer next();

    std::deque<Answer> m_answers;
    Answer m_fallback;
    std::vector<Shown> m_shown;
};

} // namespace swimreg::platform
