#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

class ARewardDisplayPreset;

/// What the displays of rewards and of reward definitions share.
class IRewardDisplay : public virtual Object {
public:
    /// Hands the display's object to the pool, or destroys it.
    virtual void ReleaseToPool() = 0;
    /// Releases the displays that are children of `parent`, which may be null.
    static void ReleaseChildren(const Weak<SceneObject>& parent);
    /// The same, and destroys all its other children.
    static void ClearChildren(const Weak<SceneObject>& parent);

    Weak<ARewardDisplayPreset> Preset;  ///< The one that made it.
    Signal<> OnDisplayChanged;

protected:
    void Release(SceneObject& root) const;
};

/// How a container changes the list of presets for what it holds.
enum class DisplayListModificationType { Unmodified, Replace, AddAndRemove };

/// One display template, and how it is pooled.
class ARewardDisplayPreset : public Asset {
    REFLECTED(ARewardDisplayPreset);

public:
    const Ref<SceneObject>& DisplayTemplate() const { return _DisplayTemplate; }
    SceneObject& InstantiateDisplay(SceneObject* parent);

    DisplayListModificationType DisplayListModification = DisplayListModificationType::Unmodified;
    bool Pooled = false;
    int InitInstances = 4;
    int MaxPoolSize = 8;

protected:
    /// From the pool if possible.
    SceneObject& ObtainDisplay(SceneObject* parent);

private:
    Ref<SceneObject> _DisplayTemplate;
};

/// A preset whose template carries a Display that shows a Subject. Content may write just the template's key.
template <class Self, class Display, class Subject>
class ATypedRewardDisplayPreset : public ARewardDisplayPreset {
    REFLECTED_TEMPLATE(ATypedRewardDisplayPreset, ARewardDisplayPreset) {
        type.Shorthand("DisplayTemplate");
        FIELD(ReplaceByDisplayPresets);
        FIELD(AddDisplayPresets);
        FIELD(RemoveDisplayPresets);
    }

    using List = std::vector<Ref<Self>>;

    /// The first that can display the subject, or null.
    static Self* FindFor(const List& presets, const Subject& subject) {
        const auto found = std::ranges::find_if(presets, [&](const auto& each) { return each->CanDisplay(subject); });
        return found == presets.end() ? nullptr : found->Get();
    }

    /// Asks the template's own component, so nothing is made.
    virtual bool CanDisplay(const Subject& subject) const {
        const Display* display = GetDisplayInTemplate();
        return display && display->CanDisplay(subject);
    }
    Display* GetDisplayInTemplate() const { return DisplayTemplate()->template GetComponent<Display>(); }
    /// Null when the template has no display.
    Display* GetDisplay(SceneObject* parent) {
        return GetDisplayInTemplate() ? ObtainDisplay(parent).template GetComponent<Display>() : nullptr;
    }

    List GetDisplayPresetsForNestedDisplays(List presets) const {
        if (DisplayListModification == DisplayListModificationType::Unmodified) return presets;
        if (DisplayListModification == DisplayListModificationType::Replace) return ReplaceByDisplayPresets;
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
};

}  // namespace Korrin
