/*
 * Binds the displays to their reflected fields and passes what they get from an object on to a
 * text or a visual switcher. The base templates do the choosing: text displays receive an object
 * already cast, preset displays a preset already picked, and the bundle display casts for itself.
 * An object that does not fit leaves the previous content in place, as nothing is cleared.
 */
#include "Korrin/CustomUI/AtomicDisplays.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(NameTextAtomicUI, AChildAtomicDisplay) {
    FIELD(_NameText);
}

REFLECT(DescriptionTextAtomicUI, AChildAtomicDisplay) {
    FIELD(_DescriptionText);
}

// Lists no field because the base template already reflects _AvailabilityToggle.
REFLECT(NameTextAvailabilityAtomicUI, AAvailableToggleAtomicUI) {}

REFLECT(DescriptionTextAvailabilityAtomicUI, AAvailableToggleAtomicUI) {}

REFLECT(SpritePresetAtomicUI, AChildVisualPresetAtomicDisplay) {
    FIELD(_ImageSwitcher);
}

REFLECT(LocalizationPresetAtomicUI, AChildVisualPresetAtomicDisplay) {
    FIELD(_LocalizedStringSwitcher);
}

REFLECT(ColorPresetAtomicUI, AChildVisualPresetAtomicDisplay) {
    FIELD(_GraphicTargets);
}

REFLECT(VisualPresetBundleAtomicUI, AChildAtomicDisplay) {
    FIELD(_VisualSwitcherBundle);
}

void NameTextAtomicUI::DisplayTargetType(INameTextSource& source) {
    if (_NameText) _NameText->SetText(source.Name());
}

void DescriptionTextAtomicUI::DisplayTargetType(IDescriptionTextSource& source) {
    if (_DescriptionText) _DescriptionText->SetText(source.Description());
}

void SpritePresetAtomicUI::DisplayTargetPreset(const SpriteVisualPreset& preset) {
    if (_ImageSwitcher) _ImageSwitcher->ApplyPreset(preset);
}

void LocalizationPresetAtomicUI::DisplayTargetPreset(const LocalizedStringVisualPreset& preset) {
    if (_LocalizedStringSwitcher) _LocalizedStringSwitcher->ApplyPreset(preset);
}

void ColorPresetAtomicUI::DisplayTargetPreset(const ColorVisualPreset& preset) {
    if (_GraphicTargets) _GraphicTargets->ApplyPreset(preset);
}

// Overrides DisplayObject itself, since a whole bundle goes to the switchers at once and there is
// no single preset to pick.
void VisualPresetBundleAtomicUI::DisplayObject(Object* target) {
    if (const auto* source = Cast<IVisualPresetBundleSource>(target))
        _VisualSwitcherBundle.ApplyPresets(source->GetVisualPresetBundle());
}

}  // namespace Korrin
