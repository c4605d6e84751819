#pragma once

#include <any>
#include "Korrin/Prelude.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"

namespace Korrin {

class ABaseVisualID;

/// Ties one part of a view to one visual id.
struct VisualSwitcherElement {
    REFLECTED_STRUCT(VisualSwitcherElement);

    VisualSwitcherElement() = default;
    VisualSwitcherElement(Weak<Object> target, Ref<ABaseVisualID> visualId, bool enabled = true)
        : _Enabled(enabled), _Target(std::move(target)), _VisualId(std::move(visualId)) {}

    bool Enabled() const { return _Enabled; }
    /// A scene object stands for the first of its components that the switcher accepts.
    const Weak<Object>& Target() const { return _Target; }
    const Ref<ABaseVisualID>& VisualId() const { return _VisualId; }
    /// For a renderer's material: which of its list; one past the end is left alone.
    int MaterialIndex() const { return _MaterialIndex; }

private:
    bool _Enabled = true;
    Weak<Object> _Target;
    Ref<ABaseVisualID> _VisualId;
    int _MaterialIndex = 0;
};

/// Writes the values that a preset has for its ids into their targets. Content writes just the list of elements.
class AVisualSwitcher : public virtual Object {
    REFLECTED(AVisualSwitcher);

public:
    virtual int SortOrder() const = 0;
    /// The heading of the switcher's table where it is authored, and those of its two columns.
    virtual std::string_view TypeLabel() const = 0;
    virtual std::string_view TargetColumnName() const { return "Target"; }
    virtual std::string_view VisualIdColumnName() const { return "ID"; }
    /// Whether the object itself can be a target.
    virtual bool FilterTarget(Object& object) const = 0;
    /// The object, or a component of it, that can be a target; or null.
    Object* FindTarget(Object* object) const;

    int ElementsCount() const { return static_cast<int>(_Elements.size()); }
    void AddElement(VisualSwitcherElement element) { _Elements.push_back(std::move(element)); }
    void ClearElements() { _Elements.clear(); }
    Ref<AVisualSwitcher> GetCopy() const;

    /// Nothing without a preset.
    void TryApplyPreset(const IVisualPreset<>* preset);
    /// Gives each enabled element its id's value. A target whose id the preset lacks stays as it is.
    void ApplyPreset(const IVisualPreset<>& preset);

    /// 0 for this very switcher, positive for none; otherwise by SortOrder.
    int CompareTo(const AVisualSwitcher* other) const;
    /// A bundle holds one switcher of each kind: two are equal when they are of the same class.
    bool Equals(const AVisualSwitcher& other) const { return typeid(*this) == typeid(other); }
    size_t HashCode() const { return typeid(*this).hash_code(); }

protected:
    /// Ignores values of other types.
    virtual void ApplyValue(Object& target, const std::any& value) = 0;
    /// For a switcher that needs more of the element than its target.
    virtual void ApplyElement(const VisualSwitcherElement& element, Object& target, const std::any& value) {
        ApplyValue(target, value);
    }
    /// For an element whose target has been destroyed.
    virtual void HandleLostTarget(const ABaseVisualID& visualID, const std::any& value) {}

    std::vector<VisualSwitcherElement> _Elements;
};

}  // namespace Korrin
