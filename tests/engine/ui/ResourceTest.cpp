/*
 * Loads string tables, sprite sheets, cursors and dialogs through the fixture and checks them for
 * good and bad input. A failed lookup inside a loaded resource is mild: the string or sprite is
 * invalid but can still be asked for its text or width. A broken dialog file gives null and an
 * error with its position. The last test writes a dialog as text, reads it into a second one and
 * lays both out in the same interface to compare their trees.
 */
#include "UITestSupport.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"
#include "ui/Cursor.h"
#include "ui/Sprite.h"
#include "ui/SpriteSheet.h"
#include "ui/String.h"
#include "ui/StringTable.h"

TEST_F(UIFixture, StringsByKeyAndByIndexWithParameters) {
    auto* table = Load<UI::StringTable>("ui/strings.rsc:menu");
    ASSERT_NE(table, nullptr) << Errors();
    EXPECT_EQ(table->GetCount(), 6);
    EXPECT_EQ(Load<UI::StringTable>("ui/strings.rsc")->GetText(0), "Hello");

    // The table has six entries, so index 5 is the last; key and index must reach the same entry
    // and fill its three parameters alike.
    UI::String byKey(table, "Saved");
    UI::String byIndex(table, 5);
    for (UI::String* s : {&byKey, &byIndex}) {
        s->SetParameter(0, "Oakford");
        s->SetParameter(1, "3");
        s->SetParameter(2, "Spring");
        EXPECT_TRUE(s->IsValid());
        EXPECT_EQ(s->ToString(), "Oakford saved on day 3 of Spring");
    }
    // Parameters given at the call replace the string's own.
    System::String values[] = {"Elmstead", "9"};
    // The call's values replace the stored ones as a whole. Only two are passed, so {2} stays as
    // written even though "Spring" was set on the string.
    EXPECT_EQ(byKey.ToString(values, 2), "Elmstead saved on day 9 of {2}");

    struct Case {
        const char* name;
        UI::String string;
        bool valid;
        const char* text;
    };
    // A missing key falls back to its own text, while a bad index or a null table has nothing to
    // show and gives an empty text. Index 6 is the first one past the six entries. A parameter
    // that was not given does not make the string invalid.
    const Case cases[] = {
        {"key", UI::String(table, "Quit"), true, "Quit"},
        {"index", UI::String(table, 1), true, "New game"},
        {"missing key shows the key", UI::String(table, "Nope"), false, "Nope"},
        {"index past the end", UI::String(table, 6), false, ""},
        {"no table", UI::String(static_cast<const UI::StringTable*>(nullptr), "Quit"), false, ""},
        {"literal", UI::String("as written"), true, "as written"},
        {"parameter not given stays", UI::String(table, "Title"), true, "Welcome to {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.string.IsValid(), c.valid);
        EXPECT_EQ(c.string.ToString(), c.text);
    }
    EXPECT_EQ(table->FindIndex("Large"), 4);
    // Keys are matched by case, and -1 means not found.
    EXPECT_EQ(table->FindIndex("large"), -1);
}

TEST_F(UIFixture, SpritesAndCursorsFromTheirSheet) {
    auto* sheet = Load<UI::SpriteSheet>("ui/sheet.rsc");
    ASSERT_NE(sheet, nullptr) << Errors();
    EXPECT_EQ(sheet->GetSpriteCount(), 3);
    UI::Sprite icon(sheet, "Icon");
    EXPECT_TRUE(icon.IsValid());
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
    UI::SpriteSheet::UVs uv = sheet->GetUVs(icon.GetIndex());
    // The coordinates are shares of the sheet's size. A 16 pixel wide sprite spanning 0.25 to 0.5
    // means a sheet 64 wide with the icon starting at x = 16; a height of 16 ending at 0.5 fits a
    // sheet 32 tall.
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.u1, 0.5f);
    EXPECT_FLOAT_EQ(uv.v1, 0.5f);
    EXPECT_FALSE(UI::Sprite(sheet, "Missing").IsValid());
    EXPECT_FALSE(UI::Sprite(nullptr, "Icon").IsValid());
    // The sheet holds three sprites, so index 7 names none; its width is 0.
    EXPECT_EQ(UI::Sprite(sheet, 7).Width(), 0);

    auto* cursor = Load<UI::Cursor>("ui/sheet.rsc:arrow");
    ASSERT_NE(cursor, nullptr) << Errors();
    // Two sprites made separately from the same sheet and name compare equal.
    EXPECT_EQ(cursor->GetSprite(), UI::Sprite(sheet, "Arrow"));
    EXPECT_EQ(cursor->GetHotSpotY(), 2);

    // A sheet made at run time over a thumbnail: one sprite covering it.
    UI::SpriteSheet thumb(nullptr, 128, 64, "", "");
    EXPECT_EQ(thumb.AddSpriteInfo({"", 0, 0, 128, 64}), 0);
    UI::SpriteSheet::UVs whole = thumb.GetUVs(0);
    EXPECT_FLOAT_EQ(whole.u1, 1.0f);
    EXPECT_FLOAT_EQ(whole.v1, 1.0f);
    // Only index 0 exists so far. Setting index 2 grows the sheet to three sprites, with index 1
    // as a filler, and the new one can be found by name at once.
    EXPECT_TRUE(thumb.SetSpriteInfo(2, {"late", 0, 0, 8, 8}));
    EXPECT_EQ(thumb.GetSpriteCount(), 3);
    EXPECT_EQ(thumb.FindSprite("late"), 2);
    // A negative index is refused, since growing cannot reach it.
    EXPECT_FALSE(thumb.SetSpriteInfo(-1, {}));
}

// Every broken file loads as nothing, with one error naming the file, the line and the fault.
TEST_F(UIFixture, BadDialogFilesFailWithFileAndLine) {
    struct Case {
        const char* path;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"ui/bad/unknown_kind.rsc", "ui/bad/unknown_kind.rsc:10:", "unknown element kind \"buton\""},
        {"ui/bad/bad_align.rsc", "ui/bad/bad_align.rsc:10:", "unknown alignment"},
        {"ui/bad/bad_layout.rsc", "ui/bad/bad_layout.rsc:10:", "unknown layout"},
        {"ui/bad/short_rect.rsc", "ui/bad/short_rect.rsc:10:", "four numbers"},
        {"ui/bad/missing_hotkey.rsc", "ui/bad/missing_hotkey.rsc:12:", "hotkey"},
        {"ui/bad/wrong_type.rsc", "ui/bad/wrong_type.rsc:10:", "id"},
        {"ui/bad/not_controller.rsc", "ui/bad/not_controller.rsc:12:", "not a dialog controller"},
        {"ui/bad/unknown_controller.rsc", "ui/bad/unknown_controller.rsc:12:", "NoSuchUI"},
        {"ui/bad/odd_tab.rsc", "ui/bad/odd_tab.rsc:15:", "pairs"},
        {"ui/bad/zero_columns.rsc", "ui/bad/zero_columns.rsc:11:", "column"},
        {"ui/bad/missing_reference.rsc", "ui/bad/missing_reference.rsc:16:", "ui/nothing.rsc"},
        {"ui/bad/duplicate_key.rsc", "ui/bad/duplicate_key.rsc:5:", "appears twice"},
        {"ui/bad/sprite_outside.rsc", "ui/bad/sprite_outside.rsc:6:", "outside the sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each file, so an error left by an earlier case cannot satisfy the checks of
        // this one.
        F().ClearErrors();
        EXPECT_EQ(F().FindOrLoad(c.path), nullptr);
        std::string errors = Errors();
        EXPECT_NE(errors.find(c.where), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    // The good files beside them still load.
    EXPECT_NE(Load<UI::Dialog>("ui/menu.rsc"), nullptr) << Errors();
}

namespace {
// Names and laid-out rectangles of a window's whole tree, depth first.
void Collect(UI::Element* e, std::vector<std::pair<std::string, UI::Rect>>& out) {
    // A child slot can be null, as an empty table cell is; it adds no entry.
    if (!e) return;
    // The type is kept beside the name, so an element read back as another kind differs even when
    // its rectangle is the same.
    out.push_back({e->GetName().str() + ":" + e->TypeName(), e->GetRect()});
    for (int32 i = 0; i < e->ChildCount(); ++i) Collect(e->Child(i), out);
}
}  // namespace

TEST_F(UIFixture, DialogWrittenAsTextReadsBackTheSame) {
    UI::Dialog* menu = Load<UI::Dialog>("ui/menu.rsc");
    ASSERT_NE(menu, nullptr) << Errors();
    IO::TextWriteStream out;
    out.BeginObject("Dialog");
    // The same Serialize writes here and reads further down, depending on the stream it is given.
    // It deals with the fields only; the caller opens and closes the object around them.
    ASSERT_TRUE(menu->Serialize(out));
    out.EndObject();

    System::String error;
    auto document = IO::TextDocument::Parse("written.rsc", out.GetText(), error);
    ASSERT_NE(document, nullptr) << error.str() << "\n" << out.GetText();
    IO::TextReadStream in(*document, 0);
    // Declared before the interface, so it is destroyed after it: the window built over this copy
    // needs it for as long as that window lives.
    UI::Dialog copy;
    ASSERT_TRUE(copy.Serialize(in)) << in.GetError().str() << "\n" << out.GetText();
    EXPECT_EQ(copy.GetStringTable(), menu->GetStringTable());
    EXPECT_EQ(copy.GetTemplateCount(), 1);
    EXPECT_EQ(copy.GetReference(0), menu->GetReference(0));

    UI::UserInterface ui;
    auto* a = new UI::DialogInstance(&ui, menu);
    auto* b = new UI::DialogInstance(&ui, &copy);
    ui.AddDialog(a);
    ui.AddDialog(b);
    // One Update lays out both windows under the same screen size and scale, so a difference
    // between the trees can only come from the dialogs.
    ui.Update(0.0f);
    std::vector<std::pair<std::string, UI::Rect>> treeA, treeB;
    Collect(a->GetRoot(), treeA);
    Collect(b->GetRoot(), treeB);
    EXPECT_EQ(treeA, treeB);
    EXPECT_EQ(b->GetControllerCount(), 1);
    ui.CloseDialog(b);   // before the resource it was built from goes
    // Closing takes effect at an Update, so this one lets the window go while the copy still
    // exists.
    ui.Update(0.0f);
}
