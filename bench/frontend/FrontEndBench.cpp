// The front end's windows on full lists: the save window opening on 200 saves with their
// pictures (listed, rows built, laid out), and the mod window opening on 100 mods.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/ModDialog.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "io/Modification.h"
#include "save/SaveLoad.h"
#include "ui/UserInterface.h"

namespace {

// Times two list windows from creation to a filled table. Both benchmarks share one engine, write
// their list to disk as real files, and then in each iteration create a window, add it to a user
// interface and run frames with no time passing. With the clock stopped they check the row count
// and close the window, so a list that failed to appear ends the run instead of giving a good
// time. The save directory and the mod list are static state, which each benchmark resets when
// done.
const std::string Scratch = "/tmp/steading_bench_frontend";

BenchEngine& Up() {
    static BenchEngine up("frontend", std::string(STEADING_SOURCE_DIR) + "/data");
    return up;
}

void BM_SaveWindowOn200Saves(benchmark::State& state) {
    Up();
    const std::string dir = Scratch + "/saves200";
    std::filesystem::create_directories(dir);
    Save::SaveLoad::SetSaveDirectory(dir.c_str());
    Save::SaveInfo info;
    info.thumbnailWidth = 160;
    info.thumbnailHeight = 90;
    // The pixel count has to match the width and height above, 160 x 90 = 14,400.
    info.thumbnailPixels.assign(160 * 90, 0xFF6688AAu);
    const std::vector<uint8> body(64 * 1024, 7);
    // Fixed file names mean that a repeated call writes the same 200 files again, Save0001.sav to
    // Save0200.sav, so the count checked below holds.
    for (int32 i = 1; i <= 200; ++i) {
        info.name = System::String::Format("Town %d", i);
        info.date = System::DateTime(1700000000 + i);
        System::String error;
        Save::SaveLoad::WriteSaveFile(System::String::Format("%s/Save%04d.sav", dir.c_str(), i), info, body, error);
    }
    Save::SaveLoad store;
    store.SetMinOperationTime(0.0f);
    UI::UserInterface ui;
    ui.SetScreenSize(1920, 1080);
    const UI::Dialog* dialog = LoadDialogResource("Dialog/SaveLoad.rsc");
    for (auto _ : state) {
        auto* window = new SaveLoadDialog(&ui, dialog, SaveLoadDialog::ModeLoad, nullptr, nullptr);
        ui.AddDialog(window);
        // Opened, listed (the store's minimum display time is 0 here, and the store is updated
        // each frame as the menu does), rows built and laid out.
        for (int32 frame = 0; frame < 4; ++frame) {
            // The window updates before the store, so what the store finishes in one frame can
            // reach the window in the next at the earliest; one frame would not be enough.
            ui.Update(0.0f);
            store.Update(System::Time());
        }
        benchmark::DoNotOptimize(ui.FindOpenElement("tableSaveList"));
        state.PauseTiming();
        UI::Element* table = ui.FindOpenElement("tableSaveList");
        if (store.GetSaveCount() != 200 || !table || table->ChildCount() < 200) {
            state.SkipWithError("the save list did not come");
            break;
        }
        ui.CloseDialog(window);
        // This update after closing runs off the clock, so the next iteration does not pay for it.
        ui.Update(0.0f);
        state.ResumeTiming();
    }
    Save::SaveLoad::SetSaveDirectory("");
}
BENCHMARK(BM_SaveWindowOn200Saves)->Unit(benchmark::kMillisecond);

void BM_ModWindowOn100Mods(benchmark::State& state) {
    Up();
    const std::string mods = Scratch + "/save/Mods";
    std::ofstream list(mods + "/mods.list");
    for (int32 i = 0; i < 100; ++i) {
        const std::string name = "Mod" + std::to_string(i);
        std::filesystem::create_directories(mods + "/" + name + "/Dialog");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the list is refreshed.
        std::ofstream(mods + "/" + name + "/mod.rsc")
            << "Modification {\n    name = \"" << name << "\"  author = \"Wren\"  version = 65536  revision = 1\n}\n";
        std::ofstream(mods + "/" + name + "/Dialog/Signs.rsc") << "# a sign\n";
        // Odd numbers get the plus mark and even ones the minus, so the list holds 50 of each.
        list << (i % 2 ? "+ " : "- ") << name << "\n";
    }
    list.close();
    IO::Modification::RefreshList();
    UI::UserInterface ui;
    ui.SetScreenSize(1920, 1080);
    const UI::Dialog* dialog = LoadDialogResource("Dialog/Mod.rsc");
    for (auto _ : state) {
        auto* window = new ModDialog(&ui, dialog, nullptr);
        ui.AddDialog(window);
        ui.Update(0.0f);
        benchmark::DoNotOptimize(window->GetRowCount());
        state.PauseTiming();
        if (window->GetRowCount() != 100) {
            state.SkipWithError("the mods were not listed");
            break;
        }
        ui.CloseDialog(window);
        ui.Update(0.0f);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(mods);
    IO::Modification::RefreshList();
}
BENCHMARK(BM_ModWindowOn100Mods)->Unit(benchmark::kMillisecond);

}  // namespace
