#pragma once

#include <any>
#include <type_traits>
#include <typeinfo>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Korrin {

/// Writes the values that a preset has for its ids into the parts of a view. A bundle of switchers offers each of them
/// every preset; a switcher acts on the presets of its own kind of id only.
class IVisualSwitcher : public virtual Object {
public:
    virtual int SortOrder() const = 0;
    /// The heading of the switcher's table where it is authored, and those of its two columns.
    virtual std::string_view TypeLabel() const = 0;
    virtual std::string_view TargetColumnName() const = 0;
    virtual std::string_view VisualIdColumnName() const = 0;
    virtual int ElementsCount() const = 0;
    virtual void ClearElements() = 0;
    /// Whether the object itself can be a target.
    virtual bool FilterTarget(Object& object) const = 0;
    /// Nothing for no preset, or one whose ids are of another kind.
    virtual void TryApplyPreset(const IVisualPreset<>* preset) = 0;
    /// The same settings, and a list of its own that holds the same elements.
    virtual Ref<IVisualSwitcher> GetCopy() const = 0;
    /// 0 for this very switcher, positive for none; otherwise by SortOrder.
    virtual int CompareTo(const IVisualSwitcher* other) const = 0;
};

namespace Detail {

/// A component or a scene object is the scene's, and an element only observes it; any other target is authored in
/// the element and belongs to it.
template <class T>
using SwitcherTarget =
    std::conditional_t<std::is_base_of_v<Component, T> || std::is_base_of_v<SceneObject, T>, Weak<T>, Ref<T>>;

}  // namespace Detail

/// Ties one part of a view to one visual id. VisualSwitcherElement<TVisualID> binds any component;
/// VisualSwitcherElement<TComponent, TVisualID> binds a TComponent, which may also be a plain object of its own.
template <class TFirst = void, class TSecond = void>
class VisualSwitcherElement;

/// The switchers. AVisualSwitcher<> is any switcher; AVisualSwitcher<TVisualID> binds any component to ids of one
/// kind, and AVisualSwitcher<TComponent, TVisualID> binds only TComponents. Content writes just the list of elements:
/// `!ColorVisualSwitcher [{Target: "#Frame", VisualId: Visuals/Color}]`.
template <class TFirst = void, class TSecond = void>
class AVisualSwitcher;

template <class TVisualID>
class VisualSwitcherElement<TVisualID, void> final : public Object {
    REFLECTED_TEMPLATE(VisualSwitcherElement, Object) {
        FIELD(_Enabled).Alias("enabled").Alias("Enabled");
        FIELD(_Target).Alias("updatedObject").Alias("Target");
        FIELD(_VisualId).Alias("visualId").Alias("VisualId");
    }

    using TargetHandle = Weak<Component>;

    VisualSwitcherElement() = default;
    VisualSwitcherElement(Weak<Component> target, Ref<TVisualID> visualId, bool enabled = true)
        : _Enabled(enabled), _Target(std::move(target)), _VisualId(std::move(visualId)) {}

    bool Enabled() const { return _Enabled; }
    const Weak<Component>& Target() const { return _Target; }
    const Ref<TVisualID>& VisualId() const { return _VisualId; }

    /// Two elements of one kind are equal when they bind the same target, whatever their ids.
    bool Equals(const VisualSwitcherElement& other) const {
        return typeid(*this) == typeid(other) && _Target.Identity() == other._Target.Identity();
    }
    size_t HashCode() const { return std::hash<const void*>()(_Target.Get()); }

private:
    template <class, class>
    friend class AVisualSwitcher;

    bool _Enabled = true;
    Weak<Component> _Target;
    Ref<TVisualID> _VisualId;
};

template <class TComponent, class TVisualID>
class VisualSwitcherElement final : public Object {
    REFLECTED_TEMPLATE(VisualSwitcherElement, Object) {
        FIELD(_Enabled).Alias("enabled").Alias("Enabled");
        FIELD(_Target).Alias("updatedObject").Alias("Target");
        FIELD(_VisualId).Alias("visualId").Alias("VisualId");
    }

    using TargetHandle = Detail::SwitcherTarget<TComponent>;

    VisualSwitcherElement() = default;
    VisualSwitcherElement(TargetHandle target, Ref<TVisualID> visualId, bool enabled = true)
        : _Enabled(enabled), _Target(std::move(target)), _VisualId(std::move(visualId)) {}

    bool Enabled() const { return _Enabled; }
    const TargetHandle& Target() const { return _Target; }
    const Ref<TVisualID>& VisualId() const { return _VisualId; }

    bool Equals(const VisualSwitcherElement& other) const {
        return typeid(*this) == typeid(other) && _Target.Identity() == other._Target.Identity();
    }
    size_t HashCode() const { return std::hash<const void*>()(_Target.Get()); }

private:
    bool _Enabled = true;
    TargetHandle _Target;
    Ref<TVisualID> _VisualId;
};

template <>
class AVisualSwitcher<void, void> : public IVisualSwitcher {
    REFLECTED(AVisualSwitcher);

public:
    std::string_view TargetColumnName() const override { return "Target"; }
    std::string_view VisualIdColumnName() const override { return "ID"; }
    Ref<IVisualSwitcher> GetCopy() const override;
    int CompareTo(const IVisualSwitcher* other) const override;
    /// A bundle holds one switcher of each kind: two are equal when they are of the same class.
    bool Equals(const IVisualSwitcher& other) const { return typeid(*this) == typeid(other); }
    size_t HashCode() const { return typeid(*this).hash_code(); }

    /// The object, or the first of its components, that can be a target; or null.
    Object* FindTarget(Object* object) const;
    /// Binds what of the object can be a target to the id, for a view that names its targets under their ids. False,
    /// with nothing bound, when nothing can be, or the id is of another kind.
    virtual bool TryBind(Object& object, const Ref<ABaseVisualID>& visualID) = 0;

protected:
    /// Gives the copy a list of its own that holds this switcher's elements.
    virtual void ShareElementsWith(AVisualSwitcher<>& copy) const = 0;
};

namespace Detail {

/// What the two typed switchers share: the list of their elements, and offering them the presets of their kind of id.
template <class TElement, class TVisualID>
class ASwitcherOfElements : public AVisualSwitcher<> {
    static_assert(std::is_base_of_v<ABaseVisualID, TVisualID>);

    REFLECTED_TEMPLATE(ASwitcherOfElements, AVisualSwitcher<>) {
        type.Shorthand("Elements");
        FIELD(_Elements);
    }

    using Element = TElement;

    int ElementsCount() const override { return static_cast<int>(_Elements.size()); }
    void ClearElements() override { _Elements.clear(); }
    const std::vector<Ref<Element>>& Elements() const { return _Elements; }
    void AddElement(Ref<Element> element) { _Elements.push_back(std::move(element)); }

    void TryApplyPreset(const IVisualPreset<>* preset) override {
        if (const auto* typed = dynamic_cast<const IVisualPreset<TVisualID>*>(preset)) ApplyPreset(*typed);
    }
    virtual void ApplyPreset(const IVisualPreset<TVisualID>& preset) = 0;

protected:
    void ShareElementsWith(AVisualSwitcher<>& copy) const override {
        static_cast<ASwitcherOfElements&>(copy)._Elements = _Elements;
    }

    std::vector<Ref<Element>> _Elements;
};

}  // namespace Detail

template <class TVisualID>
class AVisualSwitcher<TVisualID, void>
    : public Detail::ASwitcherOfElements<VisualSwitcherElement<TVisualID>, TVisualID> {
    using Base = Detail::ASwitcherOfElements<VisualSwitcherElement<TVisualID>, TVisualID>;

    REFLECTED_TEMPLATE(AVisualSwitcher, Base) { type.AfterLoad(&AVisualSwitcher::TakeAcceptedComponents); }

    using Base::AddElement;
    using typename Base::Element;

    /// Gives each enabled element its id's value, in list order. A target that is gone, or whose id the preset lacks,
    /// is left alone.
    void ApplyPreset(const IVisualPreset<TVisualID>& preset) override {
        for (const Ref<Element>& element : this->_Elements) {
            if (!element || !element->Enabled() || !element->VisualId() || !element->Target()) continue;
            const std::any value = preset.TryGet(*element->VisualId());
            if (value.has_value()) ApplyValue(*element->Target(), value);
        }
    }

    bool TryBind(Object& object, const Ref<ABaseVisualID>& visualID) override {
        const Ref<TVisualID> id = Cast<TVisualID>(visualID);
        auto* component = Cast<Component>(this->FindTarget(&object));
        if (!id || !component) return false;
        AddElement(New<Element>(component, id));
        return true;
    }

    /// Writes one value into one target; values of other types are ignored.
    virtual void ApplyValue(Object& target, const std::any& value) = 0;

private:
    /// Content names a scene object where it means the component that shows the value: the first one accepted.
    void TakeAcceptedComponents() {
        for (const Ref<Element>& element : this->_Elements) {
            Component* target = element ? element->_Target.Get() : nullptr;
            if (!target || this->FilterTarget(*target)) continue;
            if (Object* accepted = this->FindTarget(&target->Owner())) element->_Target = Cast<Component>(accepted);
        }
    }
};

template <class TComponent, class TVisualID>
class AVisualSwitcher : public Detail::ASwitcherOfElements<VisualSwitcherElement<TComponent, TVisualID>, TVisualID> {
    using Base = Detail::ASwitcherOfElements<VisualSwitcherElement<TComponent, TVisualID>, TVisualID>;

    REFLECTED_TEMPLATE(AVisualSwitcher, Base) {}

    using typename Base::Element;
    using TargetHandle = typename Element::TargetHandle;
    using Base::AddElement;

    bool FilterTarget(Object& object) const override { return Cast<TComponent>(&object) != nullptr; }

    /// As for a switcher of any component, except that only a target never given counts as none: one that the scene
    /// has destroyed reaches ApplyValue.
    void ApplyPreset(const IVisualPreset<TVisualID>& preset) override {
        for (const Ref<Element>& element : this->_Elements) {
            if (!element || !element->Enabled() || !element->VisualId()) continue;
            if (element->Target().Identity() == ObjectId{}) continue;
            const std::any value = preset.TryGet(*element->VisualId());
            if (value.has_value()) ApplyValue(element->Target(), value);
        }
    }

    bool TryBind(Object& object, const Ref<ABaseVisualID>& visualID) override {
        const Ref<TVisualID> id = Cast<TVisualID>(visualID);
        if constexpr (std::is_same_v<TargetHandle, Weak<TComponent>>) {
            auto* target = Cast<TComponent>(this->FindTarget(&object));
            if (!id || !target) return false;
            AddElement(New<Element>(target, id));
            return true;
        } else {
            return false;
        }
    }

    /// Writes one value into one target, which may have been destroyed; values of other types are ignored.
    virtual void ApplyValue(const TargetHandle& target, const std::any& value) = 0;
};

}  // namespace Korrin
