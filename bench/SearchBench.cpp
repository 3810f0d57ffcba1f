// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
//
// The search window on a register of 50,000 competitors: from Enter in the key box to the list
// filled and painted, for a key that matches everyone and one that matches about a fiftieth.
// The floor is reading the register once, the least I/O a search needs.
#include "gui/Application.h"
#include "gui/frmKensaku.h"
#include "platform/Dialogs.h"
#include "platform/RecordFile.h"
#include "store/Records.h"
#include "store/Store.h"
#include "support/GeneratedRegister.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace swimreg {
namespace {

constexpr std::int32_t kCompetitors = 50000;

struct Register {
    Register()
        : wv(platform::Drives(dir.path()))
    {
        std::filesystem::create_directories(dir / "c" / "data");
        wv.dataFolder = "c:\\data\\";
        wv.prefCode = "13";
        test::writeGeneratedRegister(wv, kCompetitors);
    }
    test::TempDir dir;
    store::WorkingValues wv;
};

Register& generated()
{
    static Register r;
    return r;
}

void BM_ReadRegisterFloor(benchmark::State& state)
{
    Register& r = generated();
    const auto path = r.wv.host(store::registerFilePath(r.wv, "kozin.dat"));
    for (auto _ : state) {
        const platform::RecordFile file(
            path, store::competitor::kLength, platform::RecordFile::Mode::ReadOnly);
        benchmark::DoNotOptimize(
            file.readRange(store::competitor::kFirstRecordOffset + 1, kCompetitors));
    }
}
BENCHMARK(BM_ReadRegisterFloor)->Unit(benchmark::kMillisecond);

// Enter in the number box with the key given; the time ends when the list has been laid out
// and painted.
void BM_SearchEnterToFilledList(benchmark::State& state, const char* key, int hits)
{
    Register& r = generated();
    platform::ScriptedDialogs dialogs;
    gui::frmKensaku window(r.wv, 0, dialogs);
    window.show();
    QLineEdit* box = window.txtKey[0];
    box->setText(QString::fromLatin1(key));
    for (auto _ : state) {
        emit box->returnPressed();
        window.lstIchiran->viewport()->repaint();
        QApplication::processEvents();
    }
    if (window.lstIchiran->count() != hits)
        state.SkipWithError("the list does not hold the expected hits");
    state.counters["hits"] = window.lstIchiran->count();
}
BENCHMARK_CAPTURE(BM_SearchEnterToFilledList, everyone, "0", kCompetitors)
    ->Unit(benchmark::kMillisecond);
// About a fiftieth: the numbers holding "1000".
BENCHMARK_CAPTURE(BM_SearchEnterToFilledList, some, "1000", 1014)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swimreg

int main(int argc, char** argv)
{
    // No screen needed: the offscreen platform unless one was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    swimreg::gui::initApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
