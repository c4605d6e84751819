#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

/// A bubble that is filled from looks: its own, and then those of the thing that it explains.
class VisualInfoBubbleDefinition final : public InfoBubbleDefinition {
    REFLECTED(VisualInfoBubbleDefinition);

public:
    const VisualPresetBundle& Visual() const { return _Visual; }

private:
    VisualPresetBundle _Visual;
};

/// The looks for one showing of a visual bubble; a later one wins.
class DynamicVisualInfoBubbleDefinition final : public ARuntimeInfoBubbleDefinition<VisualInfoBubbleDefinition> {
public:
    /// Nulls are passed over.
    DynamicVisualInfoBubbleDefinition(Ref<VisualInfoBubbleDefinition> base, const VisualBundles& visuals);

    const std::vector<VisualPresetBundle>& Visuals() const { return _visuals; }

private:
    std::vector<VisualPresetBundle> _visuals;
};

/// Shows the looks of a DynamicVisualInfoBubbleDefinition.
class VisualInfoBubbleController final : public AInfoBubbleController<DynamicVisualInfoBubbleDefinition> {
    REFLECTED(VisualInfoBubbleController);

private:
    void SetDefinition(DynamicVisualInfoBubbleDefinition& definition) override;

    VisualSwitcherBundle _Switchers;
    std::vector<Weak<Text>> _Labels;  ///< Each shows only if some look fills it.
};

/// Explains whatever has a look, such as a talent or a mutator.
class VisualInfoBubbleButton final : public AInfoBubbleButton {
    REFLECTED(VisualInfoBubbleButton);

public:
    void SetDynamicAdditiveVisual(const VisualPresetBundle& visual) { _dynamicVisuals = {visual}; }
    void SetDynamicAdditiveVisuals(const VisualBundles& visuals);
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Ref<VisualInfoBubbleDefinition> _BaseDefinition;

    std::vector<VisualPresetBundle> _dynamicVisuals;
};

}  // namespace Entities
