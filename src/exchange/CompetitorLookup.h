// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/WorkingValues.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

namespace swimreg::exchange {

// How an import finds a competitor in the register the working values have open.
class CompetitorLookup {
public:
    virtual ~CompetitorLookup() = default;

    // The register of the working values was just opened; lookups now go to it.
    virtual void registerOpened(store::WorkingValues& wv) = 0;
    // The competitor number the index search by registration number (IndexB.dat) gives, or 0.
    virtual std::int32_t byNumber(store::WorkingValues& wv, std::string_view bango) = 0;
    // The competitor number the index search by old number (IndexQ.dat) gives, or 0.
    virtual std::int32_t byOldNumber(store::WorkingValues& wv, std::string_view oldNumber) = 0;
    // The first competitor 1..count, in register order, whose birth date is `birth` and whose
    // kana name equals `kana` (all 16 characters), or 0.
    virtual std::int32_t byBirthAndKana(
        store::WorkingValues& wv, std::int32_t birth, std::string_view kana)
        = 0;
    // The current competitor was just written as competitor k of the open register.
    virtual void written(store::WorkingValues& wv, std::int32_t k) = 0;
};

// The lookups on registers held in memory: each register is read once, the first time the walk
// needs it, and kept in step with what the import writes; its two index files are read whole.
// The index files are not rebuilt during an import, so their searches give what the files on
// disk give (competitors created by the import are not in them), and the walk by birth date and
// kana sees every competitor as written so far, in register order. Time grows with the size of
// the register plus the number of lookups, not with their product.
class RegisterLookup : public CompetitorLookup {
public:
    RegisterLookup();
    ~RegisterLookup() override;

    void registerOpened(store::WorkingValues& wv) override;
    std::int32_t byNumber(store::WorkingValues& wv, std::string_view bango) override;
    std::int32_t byOldNumber(store::WorkingValues& wv, std::string_view oldNumber) override;
    std::int32_t byBirthAndKana(
        store::WorkingValues& wv, std::int32_t birth, std::string_view kana) override;
    void written(store::WorkingValues& wv, std::int32_t k) override;

private:
    struct Register;
    Register& current();

    // By the host path of kozin.dat: in web mode every register is the same work copy.
    std::map<std::filesystem::path, std::unique_ptr<Register>> m_registers;
    Register* m_current = nullptr;
};

} // namespace swimreg::exchange
