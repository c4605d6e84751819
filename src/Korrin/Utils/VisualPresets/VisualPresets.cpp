/*
 * Registers the visual ids, the presets and the style assets for reflection, and ties each kind of
 * id to the preset that stores its values. CreatePreset is defined here because the header of the
 * ids knows only the preset interface, while the header of the presets includes the ids. Each call
 * makes a new preset, which the caller has to store.
 */
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {

REFLECT(VisualIDTranslator, ADefinitionsTranslator) {}

REFLECT(ABaseVisualID, SavedDefinition) {}
REFLECT(ColorVisualID, ABaseVisualID) {}
REFLECT(GradientVisualID, ABaseVisualID) {}
REFLECT(MaterialVisualID, ABaseVisualID) {}
REFLECT(TemplateVisualID, ABaseVisualID) {}
REFLECT(SpriteVisualID, ABaseVisualID) {}
REFLECT(StringVisualID, ABaseVisualID) {}
// This kind and the next keep the base CreatePreset, which returns null, so a bundle refuses
// entries under such ids with an exception.
REFLECT(SpriteNameVisualID, ABaseVisualID) {}
REFLECT(SpriteSheetVisualID, ABaseVisualID) {}

REFLECT(StringVisualPreset, AVisualPreset<StringVisualID, std::string>) {}
REFLECT(LocalizedStringVisualPreset, AVisualPreset<StringVisualID, LocalizedString>) {}
REFLECT(ColorVisualPreset, AVisualPreset<ColorVisualID, Color>) {}
REFLECT(GradientVisualPreset, AVisualPreset<GradientVisualID, ColorGradient>) {}
REFLECT(MaterialVisualPreset, AVisualPreset<MaterialVisualID, Ref<Material>>) {}
REFLECT(TemplateVisualPreset, AVisualPreset<TemplateVisualID, Ref<SceneObject>>) {}
REFLECT(SpriteVisualPreset, AVisualPreset<SpriteVisualID, Ref<Sprite>>) {}

REFLECT(ColorStylePreset, Asset) {
    type.Shorthand("Color");
    FIELD(Color);
}

REFLECT(SpriteStylePreset, Asset) {
    FIELD(Sprite);
}

Ref<IVisualPreset<>> ColorVisualID::CreatePreset() const {
    return New<ColorVisualPreset>();
}

Ref<IVisualPreset<>> GradientVisualID::CreatePreset() const {
    return New<GradientVisualPreset>();
}

Ref<IVisualPreset<>> MaterialVisualID::CreatePreset() const {
    return New<MaterialVisualPreset>();
}

Ref<IVisualPreset<>> TemplateVisualID::CreatePreset() const {
    return New<TemplateVisualPreset>();
}

Ref<IVisualPreset<>> SpriteVisualID::CreatePreset() const {
    return New<SpriteVisualPreset>();
}

Ref<IVisualPreset<>> StringVisualID::CreatePreset() const {
    // Texts are localized unless the caller chooses otherwise: VisualPresetBundle makes a
    // StringVisualPreset itself for a plain text and does not ask the id.
    return New<LocalizedStringVisualPreset>();
}

}  // namespace Korrin
