// A whole saved game through the save store: header, info, compressed body and the game's body
// (reference table, objects, entities, map). The input is a save file whose body is stored
// uncompressed; the target compresses it and recomputes the sizes and the checksum, so that
// mutations reach the game's body rather than stopping at the checksum or in zlib (the
// compressed layer has a target of its own).
#include <cstring>
#include <zlib.h>

#include "FuzzSupport.h"
#include "backend/headless/HeadlessBackend.h"
#include "integration/Session.h"
#include "io/CompressedMemoryStream.h"
#include "io/MemoryStream.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"

namespace {

constexpr size_t HeaderBytes = 24;   // magic, format version, info size, body size, CRC-32

Headless::HeadlessBackend g_backend;
Fuzz::MemoryFile g_file("save.sav");

uint32_t GetU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}
void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The stored file for an input: the plain body compressed, sizes and checksum made to match.
std::vector<uint8_t> StoredFile(const uint8_t* data, size_t size) {
    if (size < HeaderBytes) return std::vector<uint8_t>(data, data + size);
    size_t infoSize = std::min<size_t>(GetU32(data + 12), size - HeaderBytes);
    IO::CompressedMemoryStream body;
    body.Create();
    const size_t plain = size - HeaderBytes - infoSize;
    if (plain) body.WriteBytes(data + HeaderBytes + infoSize, plain);
    body.Close();
    const std::vector<uint8>& packed = body.GetMemoryStream().GetBytes();
    std::vector<uint8_t> file(data, data + HeaderBytes + infoSize);
    file.insert(file.end(), packed.begin(), packed.end());
    PutU32(&file[12], static_cast<uint32_t>(infoSize));
    PutU32(&file[16], static_cast<uint32_t>(packed.size()));
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, file.data() + HeaderBytes, static_cast<uInt>(file.size() - HeaderBytes));
    PutU32(&file[20], static_cast<uint32_t>(crc));
    return file;
}

void WriteSeeds() {
    using Integration::Session;
    auto write = [](const char* name, Session& session) {
        IO::MemoryStream body;
        if (!session.Serialize(body)) return;
        Save::SaveInfo info;
        info.name = session.townName;
        info.thumbnailWidth = 2;
        info.thumbnailHeight = 2;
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
        town.Spawn("integration/Walker.rsc", 8 * Session::MapSize + 8);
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
    if (!Fuzz::SeedFolder().empty()) WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file = StoredFile(data, size);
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
        session.Serialize(body);
    }
    auto& factory = *Object::ExternalFactory::_singleton;
    factory.ClearErrors();
    return 0;
}
