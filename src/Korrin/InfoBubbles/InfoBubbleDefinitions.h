#pragma once

#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Data/AUniqueDefinition.h"

namespace Korrin {

template <class TDefinition = void>
class AInfoBubbleController;

/// Where a bubble stands, seen from its target.
enum class InfoBubblePlacement { TopMiddle, TopLeft, TopRight, BottomMiddle, BottomLeft, BottomRight };

namespace InfoBubblePlacementExtensions {

inline bool IsTop(InfoBubblePlacement placement) {
    return placement <= InfoBubblePlacement::TopRight;
}

inline bool IsBottom(InfoBubblePlacement placement) {
    return !IsTop(placement);
}

}  // namespace InfoBubblePlacementExtensions

using InfoBubblePlacementExtensions::IsBottom;
using InfoBubblePlacementExtensions::IsTop;

/// When a bubble closes once the player has pressed something else.
enum class InfoBubbleCloseOnDeselectTiming { OnPointerUp, Immediately, None };

/// What a bubble is to show, and for how long. Its class decides which bubbles can show it.
class IInfoBubbleDefinition : public virtual Object {
public:
    virtual Ref<AInfoBubbleController<>> Template() const = 0;
    virtual bool HideAfterTime() const = 0;
    virtual InfoBubbleCloseOnDeselectTiming CloseOnDeselect() const = 0;
    /// Seconds of game time.
    virtual float ShowDuration() const = 0;
};

/// An authored bubble.
class InfoBubbleDefinition : public AUniqueDefinition, public IInfoBubbleDefinition {
    REFLECTED(InfoBubbleDefinition);

public:
    Ref<AInfoBubbleController<>> Template() const override { return _Template; }
    bool HideAfterTime() const override { return _HideAfterTime; }
    InfoBubbleCloseOnDeselectTiming CloseOnDeselect() const override { return _CloseOnDeselect; }
    float ShowDuration() const override { return _ShowDuration; }

private:
    Ref<AInfoBubbleController<>> _Template;
    bool _HideAfterTime = false;
    InfoBubbleCloseOnDeselectTiming _CloseOnDeselect = InfoBubbleCloseOnDeselectTiming::OnPointerUp;
    float _ShowDuration = 2;
};

/// A title and a description.
class SimpleInfoBubbleDefinition : public InfoBubbleDefinition {
    REFLECTED(SimpleInfoBubbleDefinition);

public:
    const LocalizedString& Title() const { return _Title; }
    const LocalizedString& Description() const { return _Description; }

private:
    LocalizedString _Title;
    LocalizedString _Description;
};

/// A definition that is made for one request, on top of an authored one.
template <class TDefinition = InfoBubbleDefinition>
class ARuntimeInfoBubbleDefinition : public IInfoBubbleDefinition {
public:
    explicit ARuntimeInfoBubbleDefinition(Ref<TDefinition> base) : _base(std::move(base)) {}

    const Ref<TDefinition>& BaseDefinition() const { return _base; }
    Ref<AInfoBubbleController<>> Template() const override { return _base ? _base->Template() : nullptr; }
    bool HideAfterTime() const override { return _base && _base->HideAfterTime(); }
    InfoBubbleCloseOnDeselectTiming CloseOnDeselect() const override {
        return _base ? _base->CloseOnDeselect() : InfoBubbleCloseOnDeselectTiming::OnPointerUp;
    }
    float ShowDuration() const override { return _base ? _base->ShowDuration() : 0; }

private:
    Ref<TDefinition> _base;
};

/// An authored definition and the thing to explain. TData is a value or a handle.
template <class TData, class TDefinition = InfoBubbleDefinition>
class RuntimeInfoBubbleDefinition : public ARuntimeInfoBubbleDefinition<TDefinition> {
public:
    explicit RuntimeInfoBubbleDefinition(Ref<TDefinition> base, TData data = {})
        : ARuntimeInfoBubbleDefinition<TDefinition>(std::move(base)), Data(std::move(data)) {}

    TData Data;
};

/// The variables of a universal bubble's two texts. A button and the definitions it makes share one.
class UniversalInfoBubbleData : public Object {
    REFLECTED(UniversalInfoBubbleData);

public:
    using ParameterMap = OrderedMap<std::string, std::string>;

    const ParameterMap& Parameters() const { return _Parameters; }
    void SetParameters(ParameterMap parameters) { _Parameters = std::move(parameters); }
    /// Adds the parameter, or replaces its value.
    void AddParameter(const std::string& key, std::string value) { _Parameters[key] = std::move(value); }
    void RemoveParameter(const std::string& key) { _Parameters.erase(key); }

private:
    ParameterMap _Parameters;
};

using UniversalInfoBubbleDefinition =
    RuntimeInfoBubbleDefinition<Ref<UniversalInfoBubbleData>, SimpleInfoBubbleDefinition>;

}  // namespace Korrin
