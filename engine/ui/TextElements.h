#pragma once
// Elements that show text: text, label (text beside a sprite) and edit (text the player types).
#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/String.h"
#include "ui/UIConstants.h"

namespace UI {

class StringTable;

// The text of an element: a UI::String, the element's own parameters and its own table.
class TextContent {
public:
    // Both answer whether the shown text changed: panels set theirs every frame, and only a
    // change needs a new layout.
    bool SetText(const UI::String& text);
    const UI::String& GetString() const { return m_text; }
    bool SetParameter(int32 index, const System::String& value);
    const System::String& GetParameter(int32 index) const;
    // The shown text: the string with the element's parameters (those it set) filling it.
    System::String GetText() const { return GetShown(); }
    // The same without a copy: formatted once per change, not every frame.
    const System::String& GetShown() const;
    void SetStringTable(const StringTable* table) {
        m_table = table;
        m_shownValid = false;
    }
    const StringTable* GetStringTable() const { return m_table; }
    // Width and height of the shown text with the headless metric.
    void Measure(int32& width, int32& height) const;

private:
    UI::String m_text;
    System::String m_parameters[MaxTextParameters];
    bool m_parameterSet[MaxTextParameters] = {};
    const StringTable* m_table = nullptr;
    mutable System::String m_shown;
    mutable bool m_shownValid = false;
    // The shown text's size, kept while the text and the font stay: layouts measure every frame.
    mutable int32 m_measuredWidth = 0;
    mutable int32 m_measuredHeight = 0;
    mutable uint32 m_measuredFont = 0;   // the font generation measured with; 0 for none
};

class TextElement : public Element {
    OBJECT_TYPE(TextElement)

    void SetText(const UI::String& text);
    void SetParameter(int32 index, const System::String& value);
    System::String GetText() const { return m_content.GetText(); }
    const UI::String& GetString() const { return m_content.GetString(); }
    // The element's own table (its entries are what the code picks from); else the dialog's.
    const StringTable* GetStringTable() const { return m_content.GetStringTable(); }
    void SetStringTable(const StringTable* table) { m_content.SetStringTable(table); }

    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

protected:
    TextContent m_content;
};

class LabelElement : public Element {
    OBJECT_TYPE(LabelElement)

    void SetText(const UI::String& text);
    void SetParameter(int32 index, const System::String& value);
    System::String GetText() const { return m_content.GetText(); }
    const StringTable* GetStringTable() const { return m_content.GetStringTable(); }
    void SetSprite(const Sprite& sprite);
    const Sprite& GetSprite() const { return m_sprite; }

    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    TextContent m_content;
    Sprite m_sprite;
};

// A line of text the player types. With the focus it takes typed text at its caret and the
// editing keys: Backspace and Delete remove a character, left/right/Home/End move the caret,
// Enter keeps the text and Escape puts back what it held when it got the focus; both give the
// focus up.
class EditElement : public Element {
    OBJECT_TYPE(EditElement)

    // Cut to the length limit; the caret goes to the end.
    void SetText(const System::String& text);
    const System::String& GetText() const { return m_text; }
    // The most characters the field takes (0 or less: MaxEditLength).
    void SetMaxLength(int32 length);
    int32 GetMaxLength() const { return m_maxLength; }
    // The caret, in characters from the start.
    int32 GetCaret() const { return m_caret; }
    void SetCaret(int32 caret);
    bool HasFocus() const;
    // The whole text is selected (Ctrl+A): typing replaces it, a deleting key clears it, a
    // moving key or a click ends the selection.
    bool IsAllSelected() const { return m_allSelected; }

    bool IsClickable() const override { return true; }
    void OnClick() override;
    bool OnText(const System::String& text) override;
    bool OnKey(int32 key) override;
    bool TakesKeyboard() const override { return true; }
    void OnFocusLost() override;
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

protected:
    // Whether a typed character may go in (number edits take digits only).
    virtual bool Accepts(uint32 codepoint) const { return codepoint >= 0x20 && codepoint != 0x7F; }
    // The text changed by typing (not by SetText).
    virtual void OnEdited() {}
    // Enter, or the focus went elsewhere: the typed text stands.
    virtual void OnCommit() {}
    int32 EffectiveMaxLength() const;

    System::String m_text;
    System::String m_textAtFocus;
    int32 m_maxLength = 64;
    int32 m_caret = 0;
    bool m_focused = false;
    bool m_allSelected = false;
};

}  // namespace UI
