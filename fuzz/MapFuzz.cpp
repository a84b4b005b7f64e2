// The map block of a saved game, through the map's own Serialize: any bytes load or fail cleanly.
#include "FuzzSupport.h"
#include "game/world/Map.h"
#include "io/MemoryStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int32 size : {4, 16, 32}) {
        Map map;
        if (!map.Init(size)) continue;
        IO::MemoryStream out;
        if (map.Serialize(out)) Fuzz::WriteSeed("map" + std::to_string(size), out.GetBytes());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IO::MemoryStream in(data, size);
    Map map;
    map.Serialize(in);
    return 0;
}
