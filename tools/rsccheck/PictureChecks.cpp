/*
 * Walks the loaded resources type by type and collects a message for each sprite name its sheet
 * lacks and each texture file that is absent or refused. Check drives it: ForEach finds the
 * objects of a type, Sprite and Elements test their names, and Report turns a failure into a
 * message. To give a line number, Report has LineOf read the resource's text again from disk,
 * through FileOf, and search it for the quoted name. The resources themselves are only read; the
 * one thing that grows is the error list shared through Context.
 */
#include "PictureChecks.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "achievement/Achievement.h"
#include "game/data/Profession.h"
#include "game/data/SelectDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/TradeDescription.h"
#include "game/economy/ValueDescription.h"
#include "game/tools/Toolbar.h"
#include "graphics/Material.h"
#include "io/FileSystem.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/SpriteSheet.h"

namespace {

// Holds references only, so the factory and the error list must outlive it. The helpers take it
// const and can still add errors, since the const does not reach through the reference.
struct Context {
    const Object::ExternalFactory& factory;
    std::vector<System::String>& errors;
};

// The file on disk that holds a resource path ("Dir/File.rsc:name" -> its file), or empty: whatever
// stands there first, as the game takes it (a FIFO too, which its reader then refuses).
std::filesystem::path FileOf(const Context& c, std::string_view path) {
    // Without a colon, find gives npos and substr keeps the whole path, so plain texture paths
    // work here as well as "Dir/File.rsc:name".
    const std::string file(path.substr(0, path.find(':')));
    std::error_code ec;
    for (const System::String& dir : c.factory.GetSearchDirectories()) {
        std::filesystem::path candidate = std::filesystem::path(dir.c_str()) / file;
        // symlink_status does not follow a link, so a link whose target is gone still counts as
        // found and stops the search. With the error code, a failed lookup does not throw and the
        // next directory is tried.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
    return {};
}

// The line of the resource's text that holds "quoted" (inside its named object when it has one);
// the object's first line when none does, 1 when the file cannot be read.
int32 LineOf(const Context& c, std::string_view path, std::string_view quoted) {
    std::string text;
    IO::FileSystem::ReadTextFile(System::String(FileOf(c, path).string()), IO::FileKinds::Resource, text);
    std::istringstream in(text);
    const size_t colon = path.find(':');
    const std::string object = colon == std::string_view::npos ? std::string() : std::string(path.substr(colon + 1));
    const std::string needle = "\"" + std::string(quoted) + "\"";
    std::string line;
    // A start of 0 means the named object's first line has not been met yet. A path without an
    // object name starts at 1, so its search covers the text from the top.
    int32 number = 0, start = object.empty() ? 1 : 0;
    while (std::getline(in, line)) {
        ++number;
        if (!start) {
            // A named object starts at "<Type> <name> {".
            const size_t at = line.find(" " + object + " ");
            // For "Main", the line "Dialog Main {" matches. An indented line or a comment does
            // not, which keeps a mention of the name inside another object from being taken for
            // the start. A match also proves the line is not empty, so line[0] is there to read.
            if (at != std::string::npos && line.find('{', at) != std::string::npos && line[0] != ' ' && line[0] != '#')
                start = number;
            continue;
        }
        if (line.find(needle) != std::string::npos) return number;
    }
    return start > 0 ? start : 1;
}

// The message carries the resource's path up to the colon, not the place on disk. The quoted text
// must be spelled as in the resource file, or LineOf falls back to the object's first line.
void Report(const Context& c, const Object::External* owner, std::string_view quoted, const System::String& why) {
    const System::String& path = owner->GetPath();
    const std::string file(std::string_view(path.c_str()).substr(0, std::string_view(path.c_str()).find(':')));
    c.errors.push_back(System::String::Format("%s:%d: %s", file.c_str(), LineOf(c, path.c_str(), quoted), why.c_str()));
}

// A sprite name against its sheet: an empty name asks for nothing.
void Sprite(const Context& c, const Object::External* owner, const UI::SpriteSheet* sheet, const System::String& name,
            const char* field) {
    if (name.IsEmpty()) return;
    // A name without a sheet is an error here, so callers for which a missing sheet is allowed
    // must test for it before calling.
    if (!sheet) {
        Report(c, owner, name.c_str(),
               System::String::Format("%s \"%s\" names a sprite but no sprite sheet is given", field, name.c_str()));
        return;
    }
    if (sheet->FindSprite(name.c_str()) >= 0) return;
    Report(c, owner, name.c_str(),
           System::String::Format("%s \"%s\" is not a sprite of \"%s\"", field, name.c_str(), sheet->GetPath().c_str()));
}

void Elements(const Context& c, const Object::External* owner, const UI::SpriteSheet* sheet,
              const UI::ElementDescription* element) {
    // A null element ends the walk, which also covers a dialog without a root. Children are tested
    // against the same sheet as their parent, the one passed in at the top.
    if (!element) return;
    Sprite(c, owner, sheet, element->GetSpriteName(), "sprite");
    for (int32 i = 0; i < element->GetChildCount(); ++i) Elements(c, owner, sheet, element->GetChild(i));
}

template <class T, class F>
void ForEach(const Context& c, F&& check) {
    const Object::Type type = T::GetStaticType();
    // A null previous object starts the walk, each one found is passed back to get the next, and
    // null ends it.
    for (const Object::External* e = c.factory.FindNext(type, nullptr); e; e = c.factory.FindNext(type, e))
        if (const auto* t = Object::Cast<T>(e)) check(*t);
}

}  // namespace

namespace PictureChecks {

std::vector<System::String> Check(const Object::ExternalFactory& factory) {
    // Declared before the Context, which keeps a reference to it.
    std::vector<System::String> errors;
    const Context c{factory, errors};
    ForEach<UI::Dialog>(c, [&](const UI::Dialog& d) {
        Elements(c, &d, d.GetSpriteSheet(), d.GetRoot());
        // Templates are tested separately because they are reached through the dialog and not
        // through its root.
        for (int32 i = 0; i < d.GetTemplateCount(); ++i) Elements(c, &d, d.GetSpriteSheet(), d.GetTemplate(i));
    });
    ForEach<Toolbar>(c, [&](const Toolbar& t) { Sprite(c, &t, t.spriteSheet.Get(), t.spriteName, "spriteName"); });
    ForEach<ToolbarDescription>(
        c, [&](const ToolbarDescription& t) { Sprite(c, &t, t.spriteSheet.Get(), t.spriteName, "spriteName"); });
    ForEach<SelectDescription>(
        c, [&](const SelectDescription& s) { Sprite(c, &s, s.iconSheet.Get(), s.iconName, "iconName"); });
    ForEach<ValueDescription>(
        c, [&](const ValueDescription& v) { Sprite(c, &v, v.iconSheet.Get(), v.iconName, "iconName"); });
    // The categories share the trade's one sheet, so a category with a name is reported when that
    // sheet is missing.
    ForEach<TradeDescription>(c, [&](const TradeDescription& t) {
        for (const TradeDescription::OrderCategory& category : t.orderCategories)
            Sprite(c, &t, t.iconSheet.Get(), category.iconName, "iconName");
    });
    ForEach<RawMaterialDescription>(c, [&](const RawMaterialDescription& r) {
        // Goods without a sheet show no icon by design (the key still names them).
        if (!r.iconSheet.Get()) return;
        Sprite(c, &r, r.iconSheet.Get(), r.key, "key");
        Sprite(c, &r, r.iconSheet.Get(), r.secondKey, "secondKey");
    });
    ForEach<Profession>(c, [&](const Profession& p) {
        // A profession without a sheet is passed over; otherwise Sprite would report its name key
        // as a sprite with no sheet.
        if (p.GetSpriteSheet()) Sprite(c, &p, p.GetSpriteSheet(), p.GetNameKey(), "nameKey");
    });
    ForEach<Achievement::Achievement>(
        c, [&](const Achievement::Achievement& a) { Sprite(c, &a, a.GetSpriteSheet(), a.GetSpriteName(), "sprite"); });
    ForEach<Graphics::MaterialInstance>(c, [&](const Graphics::MaterialInstance& m) {
        for (int32 i = 0; i < m.GetTextureCount(); ++i) {
            const System::String& path = m.GetTexture(i).path;
            // An empty path names no texture, so it is passed over before FileOf could join it to
            // a search directory.
            if (path.IsEmpty()) continue;
            const std::filesystem::path file = FileOf(c, path.c_str());
            // Filled by IsReadable when the file exists but is refused as an image, so the message
            // can give the cause; an absent file gets a fixed text instead.
            System::String why;
            if (file.empty())
                Report(c, &m, path.c_str(), System::String::Format("texture \"%s\" is not a file of the data", path.c_str()));
            else if (!IO::FileSystem::IsReadable(System::String(file.string()), IO::FileKinds::Image, &why))
                Report(c, &m, path.c_str(), System::String::Format("texture \"%s\": %s", path.c_str(), why.c_str()));
        }
    });
    return errors;
}

}  // namespace PictureChecks
