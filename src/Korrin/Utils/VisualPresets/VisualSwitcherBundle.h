#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin {

class IVisualSwitcher;
class VisualPresetBundle;
class VisualPresetDefinition;

/// Where a view shows the parts of a look. Content gives the target, or a list of them, under the name of each id:
///
///     Switchers: {Name: "#Title", Icon: "#Icon", Color: ["#Frame", !GlowImage "#Halo"]}
///
/// or, for a switcher with settings, a list: `[!TemplateVisualSwitcher {CheckIfSameTemplate: true, Elements: [...]}]`.
class VisualSwitcherBundle {
public:
    REFLECTED_STRUCT(VisualSwitcherBundle);

    // Each preset in turn is offered to every switcher, so a later one wins. Null applies nothing.
    void ApplyPresets(const IVisualPreset<>* preset) const;
    void ApplyPresets(const std::vector<Ref<IVisualPreset<>>>& presets) const;
    void ApplyPresets(const VisualPresetBundle& bundle) const;
    void ApplyPresets(const VisualPresetBundle* bundle) const;
    /// Stops at the first null.
    void ApplyPresets(const std::vector<const VisualPresetBundle*>& bundles) const;
    void ApplyPresets(const Ref<VisualPresetDefinition>& definition) const;

    /// Moves the elements of switchers that were kept apart into copies in this bundle.
    void TryMigrateSwitchers(const std::vector<Ref<IVisualSwitcher>>& old);

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    void ReadBinding(const std::string& idName, const Json& target, Reader& reader);

    std::vector<Ref<IVisualSwitcher>> _Switchers;
};

/// A view that only takes on the look that it is given.
class VisualPresetDisplay final : public Component {
    REFLECTED(VisualPresetDisplay);

public:
    /// Takes whatever VisualSwitcherBundle::ApplyPresets does.
    void ApplyPresets(const auto& presets) const { _Switchers.ApplyPresets(presets); }

private:
    VisualSwitcherBundle _Switchers;
};

}  // namespace Korrin
