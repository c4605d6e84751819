#pragma once

#include <ranges>
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace CustomUI {

/// The part of DynamicObjectList that does not depend on the items' class.
class ADynamicObjectList {
public:
    REFLECTED_STRUCT(ADynamicObjectList);

    virtual ~ADynamicObjectList() = default;

    SceneObject* ParentTransform() const { return _ParentTransform.Get(); }
    void SetParentTransform(SceneObject* parent) { _ParentTransform = parent; }
    const Ref<SceneObject>& Template() const { return _Template; }
    /// Active or not.
    int Count() const { return static_cast<int>(Controllers.size()); }

    /// Shows exactly the first `count` items.
    void UpdateActiveState(int count, bool createMissingItems = true);
    void ActivateFirstXItems(int count, bool createMissingItems = true);
    void ActivateAll() { ActivateFirstXItems(Count(), false); }
    void DeactivateRest(int fromIndex);
    void DeactivateAll() { DeactivateRest(0); }
    /// Takes in the parent's children that are items but are not listed yet, and answers how many.
    int TryFindAndIncludeExistingObjects();
    /// Lets go of the items, which stay in the scene.
    virtual void Dispose();

    /// Every item, by its index, active or not; `Items()` gives them typed.
    std::vector<Weak<Component>> Controllers;

protected:
    virtual const Type& ItemType() const = 0;
    /// Null when there is none.
    virtual const Component* TemplateComponent() const = 0;
    /// Copies the template under the parent, and appends the copy's item.
    Component& CopyTemplate();
    /// Null for a negative index, and for an item that somebody has destroyed.
    Component* GetOrCreate(int index);

    /// For the log.
    virtual std::string_view ListName() const { return "DynamicObjectList"; }

    Ref<SceneObject> _Template;
    Weak<SceneObject> _ParentTransform;

private:
    /// The typed list's hooks, which its subclasses override.
    virtual void ItemIncluded(Component& item) = 0;
    virtual Component& CreateItem() = 0;

    Component* ItemOn(const SceneObject& object) const;
};

/// A view's items, made on demand from a template and never destroyed, so that item i is always the same object.
/// In content: `{Template: Ui/RewardTile, ParentTransform: "#Tiles"}`.
///
///     _Tiles.UpdateActiveState(count);
///     for (int i = 0; i < count; ++i) _Tiles[i].Show(rewards[i]);
template <class T>
class DynamicObjectList : public ADynamicObjectList {
public:
    REFLECTED_STRUCT_TEMPLATE(DynamicObjectList, ADynamicObjectList) { FIELD(_ComponentTemplate); }

    DynamicObjectList() = default;
    DynamicObjectList(Ref<SceneObject> itemTemplate, SceneObject* parent) {
        _Template = std::move(itemTemplate);
        _ParentTransform = parent;
    }
    DynamicObjectList(Ref<T> itemTemplate, SceneObject* parent) : _ComponentTemplate(std::move(itemTemplate)) {
        _ParentTransform = parent;
    }

    const Ref<T>& ComponentTemplate() const { return _ComponentTemplate; }
    /// Makes every missing item up to this one; null for a negative index.
    T* GetObjectAt(int index) { return static_cast<T*>(GetOrCreate(index)); }
    /// The same, but throws for a negative index.
    T& operator[](int index) { return *Weak<T>(GetObjectAt(index)); }

    /// Walks the items in index order, past any that somebody has destroyed.
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const std::vector<Weak<Component>>& items, size_t index)
            : _items(&items), _index(std::min(index, items.size())) {
            SkipMissing();
        }
        T& operator*() const { return static_cast<T&>(*(*_items)[_index]); }
        Iterator& operator++() {
            ++_index;
            SkipMissing();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        void SkipMissing() {
            while (_items && _index < _items->size() && !(*_items)[_index]) ++_index;
        }

        const std::vector<Weak<Component>>* _items = nullptr;
        size_t _index = 0;
    };

    /// Every item, active or not: `for (T& item : list)`.
    Iterator begin() const { return Iterator(Controllers, 0); }
    Iterator end() const { return Iterator(Controllers, Controllers.size()); }
    /// The items from that index on.
    auto Items(int fromIndex = 0) const {
        return std::ranges::subrange(Iterator(Controllers, static_cast<size_t>(std::max(fromIndex, 0))), end());
    }
    /// The items in index order.
    auto GetEnumerator() const { return Items(); }
    void CallOnRest(int fromIndex, const auto& action) const {
        for (T& item : Items(fromIndex)) action(item);
    }

protected:
    /// For an item that was among the parent's children and has been taken in.
    virtual void HandleExistingObjectIncluded(T& item) {}
    /// Copies the template under the parent, and appends the copy's item.
    virtual T& InstantiateNewObject() { return static_cast<T&>(CopyTemplate()); }

private:
    void ItemIncluded(Component& item) final { HandleExistingObjectIncluded(static_cast<T&>(item)); }
    Component& CreateItem() final { return InstantiateNewObject(); }
    const Type& ItemType() const override { return TypeOf<T>(); }
    const Component* TemplateComponent() const override {
        return _ComponentTemplate ? _ComponentTemplate.Get() : nullptr;
    }

    Ref<T> _ComponentTemplate;  ///< If set, it is copied in place of the template.
};

}  // namespace CustomUI
}  // namespace Korrin
