/*
 * Declares a shared combo-box controller and its three concrete panels. The base owns the list
 * logic and reaches the entity only through three virtual methods: GetCategory and GetSelection
 * while filling the box, SetSelection when an item is picked. A subclass that overrides OnCreated
 * has to call the base version, or the box is never found or filled.
 */
#pragma once
// What a field, orchard or pasture holds, chosen from the templates the town has unlocked in one
// selection category. The first choice on an empty field or orchard also switches it on.
#include "ui/DialogController.h"

class ComponentDescription;
class CropFieldComponent;
class OrchardComponent;
class PastureComponent;
namespace UI { class ComboElement; class ProgressElement; class SliderElement; }

class SelectResourceUI : public UI::DialogController {
    OBJECT_TYPE(SelectResourceUI)

    static constexpr int32 IdSelect = 500;

    void OnCreated() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The defaults accept no selection and report none, so the base alone changes nothing in the
    // game.
    virtual void SetSelection(const ComponentDescription* templ) { (void)templ; }
    virtual const ComponentDescription* GetSelection() const { return nullptr; }
    virtual int32 GetCategory() const { return 0; }

protected:
    void RebuildCombo();
    int32 CountUnlockedOfCategory() const;
    // Points into the window's elements; null when the window has no such box, and every use
    // checks for that.
    UI::ComboElement* m_combo = nullptr;
};

class CropUI : public SelectResourceUI {
    OBJECT_TYPE(CropUI)

    void OnCreated() override;
    void OnUpdateLayout() override;
    void SetSelection(const ComponentDescription* templ) override;
    const ComponentDescription* GetSelection() const override;
    int32 GetCategory() const override { return 0; }

private:
    // Looks the component up on each call and may return null.
    CropFieldComponent* Field() const;
    UI::ProgressElement* m_yield = nullptr;
};

class OrchardUI : public SelectResourceUI {
    OBJECT_TYPE(OrchardUI)

    void OnCreated() override;
    void OnUpdateLayout() override;
    void SetSelection(const ComponentDescription* templ) override;
    const ComponentDescription* GetSelection() const override;
    int32 GetCategory() const override { return 1; }

private:
    OrchardComponent* Orchard() const;
    UI::ProgressElement* m_yield = nullptr;
};

class PastureUI : public SelectResourceUI {
    OBJECT_TYPE(PastureUI)

    static constexpr int32 IdSlider = 501;

    void OnCreated() override;
    void OnUpdateLayout() override;
    // Takes the slider's event itself and hands the others to the base class.
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void SetSelection(const ComponentDescription* templ) override;
    const ComponentDescription* GetSelection() const override;
    int32 GetCategory() const override { return 2; }

private:
    PastureComponent* Pasture() const;
    // Copies capacity and wanted count from the pasture to the slider; the opposite direction runs
    // through OnElementEvent.
    void SyncSlider();
    UI::SliderElement* m_slider = nullptr;
};
