#pragma once
// The controllers of the two tooltip windows: the key bound to a button, and a title with a
// description for an element that carries a TitleDescRecord.
#include "object/TypeInfo.h"
#include "system/String.h"
#include "ui/DialogController.h"

namespace UI { class Element; }

// What an element hands a title-and-description tooltip. Elements keep an untyped pointer
// (toolbar buttons keep a ComponentDescription there), so the tooltip trusts only a pointer
// that names a live record: Find answers null for anything else.
class TitleDescRecord : public Object::Base {
    OBJECT_TYPE(TitleDescRecord)

    TitleDescRecord();
    TitleDescRecord(const System::String& title, const System::String& description);
    ~TitleDescRecord() override;
    TitleDescRecord(const TitleDescRecord&) = delete;
    TitleDescRecord& operator=(const TitleDescRecord&) = delete;

    // The record the element's user data points to, if it is one.
    static const TitleDescRecord* Find(const UI::Element* element);

    System::String title;
    System::String description;
};

class HotKeyToolTipUI : public UI::DialogController {
    OBJECT_TYPE(HotKeyToolTipUI)
    void OnCreated() override;
};

class TitleDescToolTipUI : public UI::DialogController {
    OBJECT_TYPE(TitleDescToolTipUI)
    void OnCreated() override;
};
