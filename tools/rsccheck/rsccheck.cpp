// Loads every resource under a data folder and lists every error with file and line, then what
// needs the whole content: the lists the game starts from, whole templates, the tutorial's element
// paths and the pictures the resources name.
// Exit status 1 when anything failed, so CI can run it over data/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureChecks.h"
#include "game/tutorial/ContentChecks.h"
#include "object/ExternalFactory.h"
#include "object/TypeInfo.h"

namespace {

// Resource files: ".rsc", and the extensions resource classes register.
bool IsResourceFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (extension.empty()) return false;
    extension.erase(0, 1);
    if (extension == "rsc") return true;
    for (const Object::BaseTypeInfo* info = Object::BaseTypeInfo::_firstTypeInfo; info; info = info->next)
        if (info->fileExtension && extension == info->fileExtension) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "data";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "rsccheck: %s: not a directory\n", dir.c_str());
        return 1;
    }
    Object::Factory::AssignTypeIds();

    // Paths relative to the folder as named, links not followed ("data/" and "data" alike).
    std::filesystem::path root(dir);
    if (!root.has_filename()) root = root.parent_path();
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // A FIFO or a device with a resource's name is listed too: the factory refuses it by name.
        if (!it->is_directory(ec) && IsResourceFile(it->path()))
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (ec) {
        std::fprintf(stderr, "rsccheck: %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // The same order on every machine, so two runs can be compared.
    std::sort(files.begin(), files.end());

    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    factory.SetSearchDirectories({System::String(dir)});
    factory.SetQuiet(false);   // each error goes to stderr as it is found
    for (const std::string& file : files) factory.LoadFile(System::String(file));

    // What the game checks before it starts or plays: its lists loaded as it loads them, the
    // scenarios, whole templates. The same code runs in the game.
    std::vector<System::String> whole = ContentChecks::CheckGameStart(factory, System::String(dir));
    for (const System::String& error : ContentChecks::CheckTemplates(factory)) whole.push_back(error);
    // What needs the whole content: the elements the tutorial's UI paths name.
    for (const System::String& error : ContentChecks::CheckUIPathElements(factory)) whole.push_back(error);
    for (const System::String& error : whole) std::fprintf(stderr, "%s\n", error.c_str());
    // The pictures it names: a sprite missing from its sheet or a texture file that is not there.
    const std::vector<System::String> pictures = PictureChecks::Check(factory);
    for (const System::String& error : pictures) std::fprintf(stderr, "%s\n", error.c_str());

    const size_t errors = factory.GetErrors().size() + whole.size() + pictures.size();
    std::printf("rsccheck: %zu file%s checked, %zu error%s\n", files.size(), files.size() == 1 ? "" : "s", errors,
                errors == 1 ? "" : "s");
    factory.SetLoadBit(-1);
    factory.Clean();
    return errors ? 1 : 0;
}
