/*
 * Links every static class record into a list as it is constructed, then on demand sorts the
 * records by name, numbers them from 1 and resolves their parents. Lookups by id index the sorted
 * vector and lookups by name search it in halves. Both first call EnsureTypeIds, which numbers
 * again when the list head has changed since the last run. Ids can shift at that point, so
 * Type::Serialize stores the class name instead.
 */
#include "object/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/MemoryAllocator.h"
#include "system/String.h"

namespace Object {

// Constant-initialised, so a registration in any file may run first.
BaseTypeInfo* BaseTypeInfo::_firstTypeInfo = nullptr;

namespace {

// Records sorted by name; a record's id is its index + 1.
std::vector<BaseTypeInfo*>& SortedRecords() {
    // Built on first use, so a lookup made during static start-up finds a constructed vector
    // whichever file is initialised first.
    static std::vector<BaseTypeInfo*> records;
    return records;
}

// Plain character order. The sort and both binary searches must share it, or lookups would miss
// classes.
int CompareName(std::string_view a, std::string_view b) { return a.compare(b); }

}  // namespace

// Keeps pointers into the texts given, so they must outlive the record, as string literals do. A
// class registered as Picking::PickingMesh is named PickingMesh here.
BaseTypeInfo::BaseTypeInfo(const char* name_, const char* parentName_, const char* fileExtension_,
                           HeapFactory heapFactory_, InPlaceFactory inPlaceFactory_)
    : typeId(UnassignedTypeId),
      name(CutName(name_)),
      parentName(parentName_),
      fileExtension(fileExtension_),
      heapFactory(heapFactory_),
      inPlaceFactory(inPlaceFactory_),
      next(_firstTypeInfo) {
    // next already holds the old head. The new head is also what tells EnsureTypeIds that the
    // numbering is out of date.
    _firstTypeInfo = this;
    parentName = CutName(parentName);
}

const char* BaseTypeInfo::CutName(const char* text) {
    if (!text) return nullptr;
    const char* cut = std::strrchr(text, ':');
    return cut ? cut + 1 : text;
}

// The walk starts at this record, so a class counts as derived from itself. EnsureTypeIds must
// come first because it fills in the parents as well as the ids; the walk ends because
// AssignTypeIds cuts loops.
bool BaseTypeInfo::IsDerivedFrom(uint32 id) const {
    if (id == 0) return false;
    Factory::EnsureTypeIds();
    for (const BaseTypeInfo* info = this; info; info = info->parent)
        if (info->typeId == id) return true;
    return false;
}

void Factory::AssignTypeIds() {
    auto& records = SortedRecords();
    records.clear();
    for (BaseTypeInfo* info = BaseTypeInfo::_firstTypeInfo; info; info = info->next) records.push_back(info);
    // Equal names keep their list order, the last registered first. Each still gets its own id,
    // but a search by name finds only the first of them.
    std::stable_sort(records.begin(), records.end(),
                     [](const BaseTypeInfo* a, const BaseTypeInfo* b) { return CompareName(a->name, b->name) < 0; });
    for (size_t i = 0; i < records.size(); ++i) {
        records[i]->typeId = uint32(i + 1);
        if (i > 0 && CompareName(records[i - 1]->name, records[i]->name) == 0)
            std::fprintf(stderr, "type registry: class '%s' is registered twice\n", records[i]->name);
    }
    // Remembers which head was numbered; a record constructed later moves the head and brings on
    // another run.
    s_assignedHead = BaseTypeInfo::_firstTypeInfo;

    for (BaseTypeInfo* info : records) {
        // Cleared because this may be a repeated run. A class whose parent is not found stays a
        // root, and derivation tests stop at it.
        info->parent = nullptr;
        if (!info->parentName || !*info->parentName) continue;
        auto it = std::lower_bound(records.begin(), records.end(), std::string_view(info->parentName),
                                   [](const BaseTypeInfo* r, std::string_view n) { return CompareName(r->name, n) < 0; });
        if (it == records.end() || CompareName((*it)->name, info->parentName) != 0) {
            std::fprintf(stderr, "type registry: class '%s' names an unknown parent '%s'\n", info->name,
                         info->parentName);
            continue;
        }
        info->parent = *it;
    }
    // A loop in the parent names would make every derivation test spin: cut it where found.
    for (BaseTypeInfo* info : records) {
        size_t steps = 0;
        for (const BaseTypeInfo* p = info->parent; p; p = p->parent) {
            // A sound chain has fewer steps than there are records. The count catches a loop that
            // info leads into without being part of it: of three records, A names B while B and C
            // name each other, so the walk from A never meets A again and is cut at the fourth
            // step.
            if (++steps > records.size() || p == info) {
                std::fprintf(stderr, "type registry: class '%s' is its own ancestor\n", info->name);
                info->parent = nullptr;
                break;
            }
        }
    }
}

Base* Factory::CreateObject(Type type) {
    const BaseTypeInfo* info = GetTypeInfo(type);
    // Abstract classes do have a factory, CreateNothing, whose null result is passed on.
    return info && info->heapFactory ? info->heapFactory() : nullptr;
}

Base* Factory::CreateObject(std::string_view className) { return CreateObject(GetTypeIdFromName(className)); }

// The size and alignment of memory are not checked here; they must suit the class.
Base* Factory::CreateInPlaceObject(Type type, void* memory) {
    const BaseTypeInfo* info = GetTypeInfo(type);
    return info && info->inPlaceFactory && memory ? info->inPlaceFactory(memory) : nullptr;
}

Type Factory::GetTypeIdFromName(std::string_view className) {
    const BaseTypeInfo* info = FindTypeInfo(className);
    return info ? Type(info->typeId) : Type();
}

const BaseTypeInfo* Factory::GetTypeInfo(Type type) {
    EnsureTypeIds();
    auto& records = SortedRecords();
    // Id 1 is records[0]. The upper test also turns away UnassignedTypeId, which is far above the
    // count.
    if (type.GetId() == 0 || type.GetId() > records.size()) return nullptr;
    return records[type.GetId() - 1];
}

const BaseTypeInfo* Factory::FindTypeInfo(std::string_view className) {
    size_t cut = className.rfind(':');
    // Records hold names without a namespace, so UI::DialogController is looked up as
    // DialogController.
    if (cut != std::string_view::npos) className = className.substr(cut + 1);
    EnsureTypeIds();
    auto& records = SortedRecords();
    auto it = std::lower_bound(records.begin(), records.end(), className,
                               [](const BaseTypeInfo* r, std::string_view n) { return CompareName(r->name, n) < 0; });
    // lower_bound gives the first name not less than the one sought, which may be another class,
    // so equality is tested too.
    if (it == records.end() || CompareName((*it)->name, className) != 0) return nullptr;
    return *it;
}

int32 Factory::GetTypeCount() {
    EnsureTypeIds();
    return int32(SortedRecords().size());
}

BaseTypeInfo Base::_typeInfo("Base", nullptr, nullptr, &Factory::CreateNothing, &Factory::CreateNothingInPlace);

Object::Type Base::GetStaticType() { return Object::Type(_typeInfo.GetTypeId()); }
const char* Base::TypeName() const { return _typeInfo.name; }
Object::Type Base::Type() const { return Object::Type(_typeInfo.GetTypeId()); }

bool Base::IsDerivedFrom(Object::Type type) const {
    // GetTypeInfo is virtual, so the test starts from the object's own class even when called
    // through a Base pointer.
    const BaseTypeInfo* info = GetTypeInfo();
    return info && info->IsDerivedFrom(type);
}

// Vectors inside objects need 16; everything else is content with it too.
void* Base::operator new(std::size_t size) noexcept { return System::MemoryAllocator::MemAlloc(size, 16); }

// Being noexcept, a null result makes the new expression give null without running the
// constructor. An alignment of 8 is raised to 16; 64 is kept.
void* Base::operator new(std::size_t size, std::align_val_t align) noexcept {
    return System::MemoryAllocator::MemAlloc(size, std::max<size_t>(16, size_t(align)));
}

void Base::operator delete(void* block) noexcept { System::MemoryAllocator::MemFree(block); }

void Base::operator delete(void* block, std::align_val_t) noexcept { System::MemoryAllocator::MemFree(block); }

void Type::Serialize(IO::Serializer& s, const char* label) {
    if (s.IsDependencyPass()) return;
    System::String name;
    if (s.IsWriting()) {
        // No type, or an id without a record, leaves the name empty, which reads back as id 0.
        if (const BaseTypeInfo* info = Factory::GetTypeInfo(*this)) name = info->name;
        s.Serialize(name, label);
        return;
    }
    s.Serialize(name, label);
    if (s.HasFailed() || name.IsEmpty()) {
        m_id = 0;
        return;
    }
    Type found = Factory::GetTypeIdFromName(name.str());
    m_id = found.GetId();
    // m_id is already 0 here, so a failed read leaves no stale type behind. A text stream reports
    // through its reader, which is given the label; other streams fail through the serializer.
    if (found.IsNone()) {
        System::String why = "unknown class '" + name + "'";
        if (IO::TextReader* reader = s.GetStream().GetTextReader())
            reader->FailValue(label, why);
        else
            s.Fail(why);
    }
}

}  // namespace Object
