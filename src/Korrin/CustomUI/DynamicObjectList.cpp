/*
 * Keeps a list of components that grows on demand by copying a template, and shows or hides them
 * by index. Items are appended and not taken out singly, so an index keeps its item; Dispose
 * empties the list at once. Showing goes through GetOrCreate, which calls the typed list's
 * creation hook until the index exists.
 */
#include "Korrin/CustomUI/DynamicObjectList.h"

#include "Engine/Scene/Instantiate.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace CustomUI {

REFLECT_STRUCT(ADynamicObjectList) {
    FIELD(_Template);
    FIELD(_ParentTransform);
}

void ADynamicObjectList::UpdateActiveState(int count, bool createMissingItems) {
    ActivateFirstXItems(count, createMissingItems);
    DeactivateRest(count);
}

void ADynamicObjectList::ActivateFirstXItems(int count, bool createMissingItems) {
    if (!createMissingItems) count = std::min(count, Count());
    for (int i = 0; i < count; ++i) {
        // Null where an item has been destroyed: its slot stays empty and no copy replaces it.
        if (Component* item = GetOrCreate(i)) item->Owner().SetActive(true);
    }
}

void ADynamicObjectList::DeactivateRest(int fromIndex) {
    for (int i = std::max(fromIndex, 0); i < Count(); ++i) {
        if (Controllers[i]) Controllers[i]->Owner().SetActive(false);
    }
}

int ADynamicObjectList::TryFindAndIncludeExistingObjects() {
    if (!_ParentTransform) {
        Debug::LogErrorFormat("[{}] ParentTransform is not set", ListName());
        return 0;
    }
    const int before = Count();
    for (const Ref<SceneObject>& child : _ParentTransform->Children()) {
        Component* item = ItemOn(*child);
        // The search keeps an item from being listed twice, so a repeated call adds only new
        // children.
        if (!item || std::find(Controllers.begin(), Controllers.end(), item) != Controllers.end()) continue;
        Controllers.push_back(item);
        ItemIncluded(*item);
    }
    return Count() - before;
}

void ADynamicObjectList::Dispose() {
    Controllers.clear();
    _Template = nullptr;
    _ParentTransform = nullptr;
}

// Index 4 in a list of 2 makes items 2, 3 and 4, one for each pass of the loop.
Component* ADynamicObjectList::GetOrCreate(int index) {
    if (index < 0) return nullptr;
    while (index >= Count()) CreateItem();
    return Controllers[index].Get();
}

Component& ADynamicObjectList::CopyTemplate() {
    const Component* original = TemplateComponent();
    if (!original && _Template) original = ItemOn(*_Template);
    if (!original) {
        throw Exception("The template '{}' has no {}", _Template ? _Template->Name() : "", ItemType().Name());
    }
    Component& item = Instantiate(*original, _ParentTransform.Get());
    // GetOrCreate loops until the count has grown, so this append is what ends it.
    Controllers.push_back(&item);
    return item;
}

Component* ADynamicObjectList::ItemOn(const SceneObject& object) const {
    for (const Ref<Component>& component : object.Components()) {
        if (ItemType().IsInstance(component.AsObject())) return component.Get();
    }
    return nullptr;
}

}  // namespace CustomUI
}  // namespace Korrin
