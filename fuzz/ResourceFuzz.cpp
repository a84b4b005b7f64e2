// Resource text through the resource factory: any file loads its objects or reports errors, and
// everything it made is freed again. References reach the real content under data/.
#include "FuzzSupport.h"
#include "backend/headless/HeadlessBackend.h"
#include "object/ExternalFactory.h"

namespace {
Headless::HeadlessBackend g_backend;
std::string g_input;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_backend.Install();
    g_input = Fuzz::TempFolder() + "/Fuzz.rsc";
    auto& factory = *Object::ExternalFactory::_singleton;
    factory.SetSearchDirectories({System::String(Fuzz::TempFolder()), System::String(Fuzz::SourceFolder() + "/data")});
    factory.SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& factory = *Object::ExternalFactory::_singleton;
    Fuzz::WriteFile(g_input, data, size);
    factory.LoadFile("Fuzz.rsc");
    factory.FindOrLoad("Fuzz.rsc");
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.ClearErrors();
    return 0;
}
