/*
 * Builds a bubble's content from a base look and the looks added by the button. The button packs
 * them into a new definition for each request, and the controller applies them in order to its
 * switchers.
 */
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Entities {

REFLECT(VisualInfoBubbleDefinition, InfoBubbleDefinition) {
    FIELD(_Visual);
}

REFLECT(VisualInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_Switchers);
    FIELD(_Labels);
}

REFLECT(VisualInfoBubbleButton, AInfoBubbleButton) {
    FIELD(_BaseDefinition).Required();
}

namespace {

// The copies let a definition outlive the objects that the pointers refer to.
std::vector<VisualPresetBundle> CopiesOf(const VisualBundles& visuals) {
    std::vector<VisualPresetBundle> copies;
    for (const VisualPresetBundle* visual : visuals) {
        if (visual) copies.push_back(*visual);
    }
    return copies;
}

}  // namespace

DynamicVisualInfoBubbleDefinition::DynamicVisualInfoBubbleDefinition(Ref<VisualInfoBubbleDefinition> base,
                                                                     const VisualBundles& visuals)
    : ARuntimeInfoBubbleDefinition(base), _visuals(CopiesOf(visuals)) {
    // The base look goes first, so that the added ones override it.
    if (base) _visuals.insert(_visuals.begin(), base->Visual());
}

void VisualInfoBubbleController::SetDefinition(DynamicVisualInfoBubbleDefinition& definition) {
    // Clears text from an earlier showing, since a label still empty after the looks are applied
    // is hidden.
    for (const Weak<Text>& label : _Labels) label->SetText("");
    for (const VisualPresetBundle& visual : definition.Visuals()) _Switchers.ApplyPresets(visual);
    for (const Weak<Text>& label : _Labels) label->Owner().SetActive(!label->GetText().empty());
}

void VisualInfoBubbleButton::SetDynamicAdditiveVisuals(const VisualBundles& visuals) {
    _dynamicVisuals = CopiesOf(visuals);
}

Ref<IInfoBubbleDefinition> VisualInfoBubbleButton::TryGetBubbleDefinition() {
    VisualBundles visuals;
    // These pointers need to last only for the constructor call below, which copies what they
    // point to.
    for (const VisualPresetBundle& visual : _dynamicVisuals) visuals.push_back(&visual);
    return New<DynamicVisualInfoBubbleDefinition>(_BaseDefinition, visuals);
}

}  // namespace Entities
