// A whole saved game through the save store: header, info, compressed body and the game's body
// (reference table, objects, entities, map), read by the integration tests' small session. The
// input is a save file whose body is stored uncompressed (see SaveInput.h).
#include "FuzzSupport.h"
#include "SaveInput.h"
#include "backend/headless/HeadlessBackend.h"
#include "integration/Session.h"
#include "io/CompressedMemoryStream.h"
#include "io/MemoryStream.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"

namespace {

Headless::HeadlessBackend g_backend;
Fuzz::MemoryFile g_file("save.sav");

// Builds the starting corpus from live sessions, one empty and one with buildings and a walker,
// each saved through the same SaveLoad code that the target later reads with.
void WriteSeeds() {
    using Integration::Session;
    auto write = [](const char* name, Session& session) {
        IO::MemoryStream body;
        // A session that fails to serialize leaves no seed file, and the run goes on without it.
        if (!session.Serialize(body)) return;
        Save::SaveInfo info;
        info.name = session.townName;
        info.thumbnailWidth = 2;
        info.thumbnailHeight = 2;
        // Four pixels, to match the 2 by 2 size set above.
        info.thumbnailPixels = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu};
        System::String error;
        Save::SaveLoad::WriteSaveFile(System::String(Fuzz::SeedFolder() + "/" + name), info, body.GetBytes(), error);
    };
    {
        Session empty;
        write("empty.sav", empty);
    }
    {
        Session town;
        town.Place("integration/Workshop.rsc", 4, 4, 2, 2);
        town.Place("integration/Workshop.rsc", 10, 6, 3, 2);
        // The position is a single cell index: 8 * MapSize + 8 is row 8, column 8.
        town.Spawn("integration/Walker.rsc", 8 * Session::MapSize + 8);
        // Five steps of 0.05 s advance the town by 0.25 s, so the seed holds a game already under
        // way.
        for (int i = 0; i < 5; ++i) town.Step(System::Time::FromSeconds(0.05));
        write("town.sav", town);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_backend.Install();
    auto& factory = *Object::ExternalFactory::_singleton;
    factory.SetSearchDirectories({System::String(Fuzz::SourceFolder() + "/tests/data")});
    factory.SetQuiet(true);
    // Comes after the search directories are set, since the town seed names its .rsc files
    // relative to them.
    if (!Fuzz::SeedFolder().empty()) WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An input under 24 bytes comes back unchanged; a longer one gets its body compressed and its
    // sizes and CRC recomputed.
    std::vector<uint8_t> file = Fuzz::StoredSaveFile(data, size);
    Save::SaveInfo info;
    std::vector<uint8> packed;
    System::String error;
    if (!Save::SaveLoad::ReadSaveFile(System::String(g_file.Write(file.data(), file.size())), info, &packed, error))
        return 0;
    IO::CompressedMemoryStream body;
    if (!packed.empty()) body.GetMemoryStream().WriteBytes(packed.data(), packed.size());
    if (!body.Open()) return 0;
    {
        Integration::Session session(false);
        // The result is ignored because a refused body is an ordinary outcome here.
        session.Serialize(body);
    }
    auto& factory = *Object::ExternalFactory::_singleton;
    // The factory outlives each input, so its errors are dropped once the session is destroyed,
    // before the next input runs.
    factory.ClearErrors();
    return 0;
}
