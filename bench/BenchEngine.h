#pragma once
// The engine a benchmark runs the game in: the headless backend, the engine started with its main
// loop, the default settings and one content folder. Saves and settings go to a scratch folder of
// the benchmark's own under /tmp, emptied when it starts.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "object/ExternalFactory.h"

struct BenchEngine {
    // Content from `data`, resources looked up under `search` (data when empty); scratch in
    // /tmp/steading_bench_<name>.
    BenchEngine(const std::string& name, const std::string& data, const std::string& search = {}) {
        const std::string scratch = "/tmp/steading_bench_" + name;
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch + "/save/Mods");
        setenv("STEADING_DATA_DIR", data.c_str(), 1);
        setenv("STEADING_SAVE_DIR", (scratch + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (scratch + "/config").c_str(), 1);
        backend.Install();
        engine.Startup("", 0x20000000u, false);
        main = std::make_unique<Engine::MainLoop>(&engine);
        settings.SetDefaults();
        GameSettings::SetCurrent(&settings);
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String((search.empty() ? data : search).c_str())});
        Object::ExternalFactory::_singleton->SetQuiet(true);
    }

    // The content folder named in STEADING_DATA_DIR, else the game's own under the source tree.
    static std::string ContentDir(const char* sourceDir) {
        const char* named = std::getenv("STEADING_DATA_DIR");
        return named && *named ? named : std::string(sourceDir) + "/data";
    }

    Headless::HeadlessBackend backend;
    Engine::Engine engine;
    std::unique_ptr<Engine::MainLoop> main;
    GlobalData global;
    GameSettings settings;
};
