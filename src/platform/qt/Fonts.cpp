// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/qt/Fonts.h"

#include <QFont>
#include <QString>

namespace swimreg::platform::qt {

void installFontSubstitutions()
{
    // The static local's initializer runs once per process, so repeated calls insert each
    // substitution only once. The lambda returns a value only so that this work can sit in that
    // initializer.
    static const bool installed = [] {
        const struct {
            const char16_t* face;
            const char16_t* substitute;
        } substitutions[] = {
            {u"ＭＳ 明朝", u"IPAMincho"},
            {u"ＭＳ ゴシック", u"IPAGothic"},
            {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
            {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
            {u"MS Mincho", u"IPAMincho"},
            {u"MS Gothic", u"IPAGothic"},
            {u"MS PMincho", u"IPAPMincho"},
            {u"MS PGothic", u"IPAPGothic"},
        };
        // The full-width and ASCII spellings of each face map to the same substitute, so a layout
        // asking under either name gets identical metrics.
        for (const auto& s : substitutions)
            QFont::insertSubstitution(QString::fromUtf16(s.face), QString::fromUtf16(s.substitute));
        return true;
    }();
    (void)installed;
}

} // namespace swimreg::platform::qt
