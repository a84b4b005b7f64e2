#pragma once
// Elements the player works: image, button, check box, combo box and progress bar.
#include <vector>

#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/TextElements.h"

namespace UI {

class RadioElement;

class ImageElement : public Element {
    OBJECT_TYPE(ImageElement)

    void SetSprite(const Sprite& sprite);
    const Sprite& GetSprite() const { return m_sprite; }
    // Degrees about the centre; not wrapped.
    void SetRotation(float degrees) { m_rotation = degrees; }
    float GetRotation() const { return m_rotation; }
    // A fixed size (the sprite's own size when 0).
    void SetWidthHeight(int32 width, int32 height) { SetFixedSize(width, height); }

    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    Sprite m_sprite;
    float m_rotation = 0.0f;
};

class ButtonElement : public Element {
    OBJECT_TYPE(ButtonElement)

    void SetText(const UI::String& text);
    System::String GetText() const { return m_content.GetText(); }
    void SetParameter(int32 index, const System::String& value);
    void SetSprite(const Sprite& sprite) {
        if (sprite == m_sprite) return;
        m_sprite = sprite;
        SetNeedsSizeCalc();
    }
    const Sprite& GetSprite() const { return m_sprite; }
    // The key-map input that clicks the button (-1: none).
    void SetHotKeyInput(int32 input) { m_hotKey = input; }
    int32 GetHotKeyInput() const { return m_hotKey; }

    int32 GetTextAlign() const override { return 1; }
    ButtonElement* AsButton() override { return this; }
    bool IsClickable() const override { return true; }
    void OnClick() override;
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

protected:
    // The button's own look: its face (or picture), the pointer's hover and press, a frame, and
    // the label in the middle. selected: shown as on (a ticked tool, the active tab).
    void DrawFace(DrawList& list, float alpha, bool selected);

    TextContent m_content;
    Sprite m_sprite;
    int32 m_hotKey = -1;
};

// A click toggles the tick and reports event 18 (then its radio group, when it has one, event 22).
class CheckElement : public ButtonElement {
    OBJECT_TYPE(CheckElement)

    CheckElement() = default;
    ~CheckElement() override;

    // Ticks or unticks without an event; a ticked box carries FlagSelected.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    // The radio group the box belongs to (set by RadioElement::FindCheckBoxes).
    void SetRadio(RadioElement* radio) { m_radio = radio; }
    RadioElement* GetRadio() const { return m_radio; }

    void OnClick() override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;
    // Drawn as a button that stays down while ticked (a picture and no words) rather than as a
    // box with a tick beside its words.
    bool IsToggleButton() const;
    // Where the tick box is drawn (pixels).
    Rect GetBoxRect() const;
    int32 GetTextAlign() const override { return IsToggleButton() ? 1 : 0; }
    void ComputeSize(int32& width, int32& height) override;

private:
    bool m_checked = false;
    RadioElement* m_radio = nullptr;
};

// A list of items of which one is current. A click opens the list; picking an item reports
// event 20 with the item index in a.
class ComboElement : public Element {
    OBJECT_TYPE(ComboElement)

    void RemoveAllItems();
    // Answers the new item's index.
    int32 AddItem(const UI::String& text, const Sprite& sprite = Sprite(), int32 data = 0);
    int32 GetItemCount() const { return static_cast<int32>(m_items.size()); }
    // Sets the current item without an event; -1 (or any index outside the list) selects none.
    void SetCurrentItem(int32 index);
    int32 GetCurrentItem() const { return m_current; }
    int32 GetItemData(int32 index) const;
    System::String GetItemText(int32 index) const;
    // As if the player picked the item: current item, list closed, event 20.
    bool PickItem(int32 index);
    bool IsOpen() const { return m_openList; }

    bool IsClickable() const override { return true; }
    void OnClick() override;
    void OnClickAt(int32 x, int32 y) override;
    Element* HitTest(int32 x, int32 y) override;
    bool Covers(int32 x, int32 y) const override;
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;
    // The list row under a point (interface units) while the list is open; -1 if none.
    int32 GetRowAt(int32 x, int32 y) const;
    // The open list's row height (interface units): a plain row, stretched a little where the
    // list would otherwise end part way down another element of its window, whose uncovered
    // strip read as one more, empty row.
    int32 GetListRowHeight() const;
    void Close() { SetListOpen(false); }

private:
    struct Item {
        UI::String text;
        Sprite sprite;
        int32 data = 0;
    };
    // Draws an item's picture as a square at the left of its row (none without one) and answers
    // where its name starts.
    int32 AddItemIcon(DrawList& list, const Item& item, uint32 color, const Rect& row, int32 inset) const;
    std::vector<Item> m_items;
    int32 m_current = -1;
    bool m_openList = false;
    // The open list takes the pointer below the box.
    void SetListOpen(bool open) {
        if (open != m_openList) MarkPointerAreas();
        m_openList = open;
    }
};

// A bar filled to value / maximum (fractions with a maximum of 1 are the common case).
class ProgressElement : public Element {
    OBJECT_TYPE(ProgressElement)

    // A maximum that is not a number counts as 0; a value that is not one as 0.
    void SetMaximum(float maximum);
    float GetMaximum() const { return m_maximum; }
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // 0 to 1; 0 for a maximum of 0 or less.
    float GetFraction() const;
    void SetText(const UI::String& text);
    void SetParameter(int32 index, const System::String& value);
    System::String GetText() const { return m_content.GetText(); }

    int32 GetTextAlign() const override { return 1; }
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    TextContent m_content;
    float m_maximum = 100.0f;
    float m_value = 0.0f;
};

}  // namespace UI
