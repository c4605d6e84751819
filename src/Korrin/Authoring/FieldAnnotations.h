#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Math/Color.h"
#include "Korrin/Data/TimeUnit.h"
#include "Korrin/Prelude.h"

namespace Korrin {

// How the authoring tools draw and check the framework's own kinds of field. The running game reads none of it.

inline namespace Utils {
/// What the check box of a toggleable field does to its value's editor.
enum class ToggleableFieldMode { AlwaysActive, EnabledIfChecked, DisabledIfChecked, ShowIfChecked, HideIfChecked };

/// Whether the value is beside the check box or below it.
enum class ToggleableFieldLayout { Horizontal, Vertical };

/// On a toggleable field:
/// `FIELD(_MinFillAmount).With(ToggleableFieldSettingsAttribute(ToggleableFieldMode::ShowIfChecked))`.
class ToggleableFieldSettingsAttribute : public Attribute {
public:
    explicit ToggleableFieldSettingsAttribute(ToggleableFieldMode mode,
                                              ToggleableFieldLayout layout = ToggleableFieldLayout::Horizontal)
        : _mode(mode), _layout(layout) {}

    ToggleableFieldMode Mode() const { return _mode; }
    ToggleableFieldLayout Layout() const { return _layout; }
    void SetLayout(ToggleableFieldLayout layout) { _layout = layout; }

private:
    ToggleableFieldMode _mode;
    ToggleableFieldLayout _layout;
};

/// A text that holds JSON, and how much of it is previewed: `FIELD(_Payload).With(JsonFieldAttribute())`.
struct JsonFieldAttribute : Attribute {
    int PreviewLines = 3;
    int MaxPreviewCharacters = 1000;
};
}  // namespace Utils

/// The bounds of a MinMaxPair.
struct MinMaxAttribute {
    float Min = 0, Max = 0;
};

/// The units in which a time span is edited.
struct TimeSpanDrawerSettingsAttribute {
    TimeSpanDrawerSettingsAttribute() = default;
    TimeSpanDrawerSettingsAttribute(TimeUnit highest, TimeUnit lowest) : HighestUnit(highest), LowestUnit(lowest) {}
    /// Down to milliseconds, or else to seconds.
    TimeSpanDrawerSettingsAttribute(TimeUnit highest, bool drawMilliseconds)
        : HighestUnit(highest), LowestUnit(drawMilliseconds ? TimeUnit::Milliseconds : TimeUnit::Seconds) {}
    explicit TimeSpanDrawerSettingsAttribute(bool drawMilliseconds)
        : TimeSpanDrawerSettingsAttribute(TimeUnit::Days, drawMilliseconds) {}

    TimeUnit HighestUnit = TimeUnit::Days;
    TimeUnit LowestUnit = TimeUnit::Seconds;
};

/// The bounds of a time span. The texts name members.
struct TimeSpanRangeAttribute {
    TimeSpanRangeAttribute(std::string maxGetter, bool inline_, TimeUnit snappingUnit)
        : TimeSpanRangeAttribute({}, std::move(maxGetter), inline_, snappingUnit) {}
    TimeSpanRangeAttribute(std::string minGetter, std::string maxGetter, bool inline_, TimeUnit snappingUnit)
        : MinGetter(std::move(minGetter)),
          MaxGetter(std::move(maxGetter)),
          Inline(inline_),
          SnappingUnit(snappingUnit) {}

    std::string MinGetter, MaxGetter;
    bool Inline = false;
    TimeUnit SnappingUnit = TimeUnit::None;
    std::string DisableMinMaxIf;
};

/// On a TimerHandler.
struct TimerHandlerDrawerSettingsAttribute {
    std::optional<bool> Expanded;
    std::optional<Engine::Color> Color;
};

/// Offers the known terms for a localized string.
struct TermsPopupAttribute {};

/// The id under which a definition is saved.
struct TranslatorSaveIDAttribute {
    std::string FormatFileNameMethod;
};

/// Names the member that gives a modifier's default constraint.
struct DefaultModifierConstraintAttribute {
    std::string ValueGetter;
};

/// A multi-state behaviour whose states are an enumeration's, by the names of it and of those that may be missing.
struct ValidateMultiStateBehaviourWithEnumAttribute {
    std::string EnumType;
    std::vector<std::string> OptionalValues;
};

/// A multi-state behaviour whose states the named member lists.
struct ValidateMultiStateBehaviourWithEnumerableAttribute {
    std::string ValueGetter;
};

/// On a class, and not on its subclasses: the inherited members that are not shown,
/// `TYPE(...).With(HideInheritedMembersAttribute({"_LinkType"}))`.
struct HideInheritedMembersAttribute : Attribute {
    explicit HideInheritedMembersAttribute(std::vector<std::string> memberNames)
        : MemberNames(std::move(memberNames)) {}
    std::vector<std::string> MemberNames;
};

/// On a base class of global data, `type.With(RequireGlobalDataAttribute())`: the registry also finds the one asset of
/// each subclass under it. A search with `inherit` finds it on the subclasses too, yet only a class that declares it is
/// a base that the registry files assets under. Its fields tell the tools how to list it.
struct RequireGlobalDataAttribute : Attribute {
    explicit RequireGlobalDataAttribute(std::string displayNameOverrideMethodName = {})
        : DisplayNameOverrideMethodName(std::move(displayNameOverrideMethodName)) {}
    std::string DisplayNameOverrideMethodName;
    int OrderPriority = 0;
};

inline namespace View {

/// On a view class: the component that must be on its object, `type.With(RequiredAttachedViewBehaviourAttribute(
/// TypeOf<CanvasGroup>()))`.
struct RequiredAttachedViewBehaviourAttribute : Attribute {
    explicit RequiredAttachedViewBehaviourAttribute(const Type& targetType) : TargetType(&targetType) {}
    const Type* TargetType = nullptr;
};

}  // namespace View

}  // namespace Korrin
