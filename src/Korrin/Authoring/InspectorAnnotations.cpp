/*
 * Merges repeated declarations of a group into the one called on, and resolves a script icon's
 * name.
 */
#include "Korrin/Authoring/InspectorAnnotations.h"

namespace Korrin {

// The other's colour getter wins if set, but the larger space stays: 4 and 10 give 10.
void InspectorGroup::CombineValuesWith(const InspectorGroup& other) {
    if (other.Color) Color = other.Color;
    SpaceBefore = std::max(SpaceBefore, other.SpaceBefore);
    SpaceAfter = std::max(SpaceAfter, other.SpaceAfter);
}

void EnhancedBoxGroupAttribute::CombineValuesWith(const EnhancedBoxGroupAttribute& other) {
    Group.CombineValuesWith(other.Group);
    // One declaration is enough to hide the label or to centre it.
    ShowLabel &= other.ShowLabel;
    CenterLabel |= other.CenterLabel;
}

void EnhancedFoldoutGroupAttribute::CombineValuesWith(const EnhancedFoldoutGroupAttribute& other) {
    Group.CombineValuesWith(other.Group);
    // A default-constructed colour counts as unset.
    if (other.Group.DefaultColor != Color()) Group.DefaultColor = other.Group.DefaultColor;
    // Tests for presence, so an explicit false still overrides true.
    if (other.Expanded) Expanded = other.Expanded;
    Bold |= other.Bold;
}

// A name without a known prefix is kept whole, with no bundle.
ScriptIconAttribute::ScriptIconAttribute(const std::string& iconName, bool inherit)
    : ScriptIconAttribute(EditorIconsUtils::TryMatchPrefix(iconName).value_or(EditorIcon(iconName)), inherit) {}

}  // namespace Korrin
