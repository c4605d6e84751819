#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"
#include "Korrin/Rewards/Views/RewardDisplaysPool.h"

namespace Korrin {

/// What the displays of rewards and of reward definitions share.
class IRewardDisplay : public virtual Object {
public:
    /// Hands the display's object to the pool, or destroys it.
    virtual void ReleaseToPool() = 0;
    /// Releases the displays that are children of `parent`, which may be null.
    static void ReleaseChildren(const Weak<SceneObject>& parent);
    /// The same, and destroys all its other children.
    static void ClearChildren(const Weak<SceneObject>& parent);

    Signal<> OnDisplayChanged;
};

/// How a container changes the list of presets for what it holds.
enum class DisplayListModificationType { Unmodified, Replace, AddAndRemove };

/// One display template, and how it is pooled.
class ARewardDisplayPreset : public Asset, public IPooledObject {
    REFLECTED(ARewardDisplayPreset);

public:
    const Ref<SceneObject>& DisplayTemplate() const { return _displayTemplate; }

    /// The stack of the pool that keeps this preset's displays; it lasts as long as the preset is loaded.
    int GetPoolID() const override { return static_cast<int>(Identity().Slot); }
    int GetMaxPoolSize() const override { return MaxPoolSize; }
    /// One new display with no parent, for the pool to park; its root, or null when the template has no display.
    virtual SceneObject* InstantiateForPool() = 0;

    DisplayListModificationType DisplayListModification = DisplayListModificationType::Unmodified;
    bool Pooled = false;
    int InitInstances = 4;
    int MaxPoolSize = 8;

protected:
    /// Under `parent`, or at the scene's root without one.
    SceneObject& InstantiateTemplate(SceneObject* parent, bool worldPositionStays) const;
    /// The registered pool; without one, says that a new display will be made.
    Weak<RewardDisplaysPool> FindPool() const;

private:
    Ref<SceneObject> _displayTemplate;
};

/// A preset whose template carries a Display that shows a Subject. Content may write just the template's key. The
/// kinds name these operations after what they show.
template <class Self, class Display, class Subject>
class ATypedRewardDisplayPreset : public ARewardDisplayPreset {
    REFLECTED_TEMPLATE(ATypedRewardDisplayPreset, ARewardDisplayPreset) {
        type.Shorthand("displayTemplate");
        FIELD(ReplaceByDisplayPresets);
        FIELD(AddDisplayPresets);
        FIELD(RemoveDisplayPresets);
    }

public:
    using List = std::vector<Ref<Self>>;

    /// The first of the list that the test accepts, or null.
    template <class Accepts>
    static Self* FirstThat(const List& presets, Accepts accepts) {
        const auto found = std::ranges::find_if(presets, [&](const Ref<Self>& each) { return accepts(*each); });
        return found == presets.end() ? nullptr : found->Get();
    }

    /// What a container of this preset hands on to the displays of what it holds.
    virtual List GetDisplayPresetsForNestedDisplays(List presets) const {
        switch (DisplayListModification) {
            case DisplayListModificationType::Unmodified: return presets;
            case DisplayListModificationType::Replace: return ReplaceByDisplayPresets;
            case DisplayListModificationType::AddAndRemove: break;
            default: throw std::out_of_range("DisplayListModification");
        }
        for (const Ref<Self>& removed : RemoveDisplayPresets) {
            if (const auto first = std::ranges::find(presets, removed); first != presets.end()) presets.erase(first);
        }
        for (const Ref<Self>& added : AddDisplayPresets) {
            if (std::ranges::count(presets, added) == 0) presets.push_back(added);
        }
        return presets;
    }

    List ReplaceByDisplayPresets;
    List AddDisplayPresets;
    List RemoveDisplayPresets;

protected:
    /// Asks the template's own component, so nothing is made.
    bool TemplateCanDisplay(const Subject& subject) const {
        const Display* display = DisplayInTemplate();
        return display && display->CanDisplay(subject);
    }
    Display* DisplayInTemplate() const { return DisplayTemplate()->template GetComponent<Display>(); }
    /// From the pool, which makes a new one when it has none parked, where the preset is pooled and a pool is there;
    /// else null, and the kind makes a new one.
    Display* PooledDisplay(SceneObject* parent, bool worldPositionStays) {
        if (!Pooled) return nullptr;
        if (!_pool) _pool = FindPool();
        return _pool ? _pool->GetDisplay(static_cast<Self&>(*this), parent, worldPositionStays) : nullptr;
    }
    /// Always a new one, which knows its preset.
    Display* NewDisplay(SceneObject* parent, bool worldPositionStays) {
        if (!DisplayInTemplate()) return nullptr;
        SceneObject& root = InstantiateTemplate(parent, worldPositionStays);
        for (Display* display : root.template GetComponents<Display>())
            display->SetDisplayPreset(&static_cast<Self&>(*this));
        return root.template GetComponent<Display>();
    }

private:
    Weak<RewardDisplaysPool> _pool;
};

}  // namespace Korrin
