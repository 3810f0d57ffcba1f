// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/WebList.h"

#include "platform/ControlFile.h"
#include "platform/Drives.h"
#include "platform/Numbers.h"
#include "startup/ControlFiles.h"

#include <system_error>

namespace swimreg::startup {

namespace {

constexpr std::string_view webFile = "dr_web.ctl";

void writeWebFile(const std::filesystem::path& file, const std::string& clubCode,
    const std::string& password, const std::vector<std::string>& addresses, int selected)
{
    std::vector<std::string> lines {clubCode + "," + password + ","};
    lines.insert(lines.end(), addresses.begin(), addresses.end());
    lines.push_back(std::to_string(addresses.size()) + "," + std::to_string(selected));
    platform::writeTextFile(file, lines);
}

} // namespace

WebList::WebList(const platform::Drives& drives)
    : m_drives(drives)
{
}

void WebList::LoadWebList()
{
    const auto file = controlFile(m_drives, webFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        platform::writeTextFile(file, {"19386,7350735073,", std::string(defaultWebRoot) + ",1,0"});
    auto in = platform::ControlFileReader::open(file);

    m_entries.clear();
    m_selected = 0;
    m_text.clear();
    m_clubCode.clear();
    m_password.clear();
    double chosen = 0;
    int n = 0;
    while (!in.atEnd()) {
        std::string v = in.next();
        if (n < 2) {
            (n == 0 ? m_clubCode : m_password) = std::move(v);
            ++n;
        } else if (platform::num::val(v) == 0) {
            m_entries.push_back(std::move(v));
            ++n;
        } else {
            chosen = in.nextNumber();
        }
    }
    const auto addresses = static_cast<int>(m_entries.size());
    m_entries.emplace_back(newEntry);
    // A file written elsewhere may name an entry that is not an address (the "新規" entry or one
    // beyond the list); the first address is chosen then, so a later save cannot lose an
    // address under that index.
    // Checked before the conversion: a huge or non-numeric value must not reach the cast.
    const double rounded = platform::num::roundHalfEven(chosen);
    const bool inList = rounded >= 0 && rounded < addresses && chosen == rounded;
    choose(inList ? static_cast<int>(rounded) : 0);
}

void WebList::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    m_selected = index;
    m_text = m_entries[static_cast<std::size_t>(index)];
}

void WebList::SaveWebList()
{
    if (m_selected >= 0 && m_selected < static_cast<int>(m_entries.size()))
        m_entries[static_cast<std::size_t>(m_selected)] = m_text;

    std::vector<std::string> addresses(m_entries.begin(), m_entries.end());
    if (!addresses.empty() && addresses.back() == newEntry)
        addresses.pop_back();
    // A count line of 0 would be read back as an address, so a list without any address keeps
    // the default root.
    if (addresses.empty())
        addresses.emplace_back(defaultWebRoot);
    // With "新規" chosen and nothing typed into it, the chosen entry is not saved: the last saved
    // address stays chosen instead of an index the reload cannot select.
    const int last = static_cast<int>(addresses.size()) - 1;
    const int selected = m_selected > last ? last : (m_selected < 0 ? 0 : m_selected);

    writeWebFile(controlFile(m_drives, webFile), m_clubCode, m_password, addresses, selected);
    LoadWebList();
}

} // namespace swimreg::startup
