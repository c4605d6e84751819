/*
 * Defines small displays that show one aspect of an object: a text, a preset, a bundle of presets,
 * or whether a source is there at all. A caller hands an object to DisplayObject, which casts it
 * to the wanted source; text and preset displays then get the result through a typed hook. The
 * availability displays pass the outcome of the cast to a toggle instead. No display here keeps
 * the object, so it must be handed over again when its data changes.
 */
#pragma once

#include "Engine/Text/Text.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/CustomUI/DisplaySources.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitchers.h"

namespace Korrin {

/// Shows an object's own preset of one kind, or else the first of that kind in its bundle.
template <class TVisualPreset>
class AChildVisualPresetAtomicDisplay : public AChildAtomicDisplay<>, public IAtomicDisplay<TVisualPreset> {
public:
    // True for an object with a bundle even if that bundle has no preset of this kind;
    // DisplayObject then shows nothing.
    bool CanDisplay(Object* target) const override {
        return Cast<IVisualPresetSource<TVisualPreset>>(target) || Cast<IVisualPresetBundleSource>(target);
    }
    // Both bases derive virtually from IAtomicDisplay<>, so this one override serves calls made
    // through either of them.
    void DisplayObject(Object* target) override {
        // The call needs "this->" because the method comes from a base that depends on the
        // template parameter, where a plain name is not looked up.
        if (const TVisualPreset* preset = PresetOf(target)) this->DisplayTargetPreset(*preset);
    }

private:
    static const TVisualPreset* PresetOf(Object* target) {
        // An object that is itself a source of this kind settles the matter: if it returns null,
        // the bundle is not tried.
        if (const auto* source = Cast<IVisualPresetSource<TVisualPreset>>(target)) return source->Preset({});
        const auto* source = Cast<IVisualPresetBundleSource>(target);
        const VisualPresetBundle* bundle = source ? source->GetVisualPresetBundle() : nullptr;
        // A missing source, bundle or preset all end as null, which DisplayObject takes as nothing
        // to show.
        return bundle ? bundle->TryGetPreset<TVisualPreset>() : nullptr;
    }
};

/// Sets a toggle by whether the object is a T.
template <class T>
class AAvailableToggleAtomicUI : public AChildAtomicDisplay<> {
    REFLECTED_TEMPLATE(AAvailableToggleAtomicUI, AChildAtomicDisplay<>) { FIELD(_AvailabilityToggle); }

public:
    bool CanDisplay(Object* target) const override { return Cast<T>(target) != nullptr; }
    void DisplayObject(Object* target) override {
        // Acts on objects that are not a T as well, so that the toggle goes off again after a
        // fitting object was shown before.
        if (_AvailabilityToggle) _AvailabilityToggle->SetState(CanDisplay(target));
    }

private:
    Weak<AToggleableBehaviour> _AvailabilityToggle;
};

/// Shows the name.
class NameTextAtomicUI final : public AChildAtomicDisplay<INameTextSource> {
    REFLECTED(NameTextAtomicUI);

public:
    // Reached from DisplayObject after a successful cast, hence a reference and no null check on
    // the source.
    void DisplayTargetType(INameTextSource& source) override;

private:
    Weak<Text> _NameText;
};

/// Shows the description.
class DescriptionTextAtomicUI final : public AChildAtomicDisplay<IDescriptionTextSource> {
    REFLECTED(DescriptionTextAtomicUI);

public:
    void DisplayTargetType(IDescriptionTextSource& source) override;

private:
    Weak<Text> _DescriptionText;
};

/// On when there is a name.
class NameTextAvailabilityAtomicUI final : public AAvailableToggleAtomicUI<INameTextSource> {
    // The test is for the interface and not for its content, so an object whose name is empty
    // still switches the toggle on.
    REFLECTED(NameTextAvailabilityAtomicUI);
};

/// On when there is a description.
class DescriptionTextAvailabilityAtomicUI final : public AAvailableToggleAtomicUI<IDescriptionTextSource> {
    REFLECTED(DescriptionTextAvailabilityAtomicUI);
};

/// Shows the sprites.
class SpritePresetAtomicUI final : public AChildVisualPresetAtomicDisplay<SpriteVisualPreset> {
    REFLECTED(SpritePresetAtomicUI);

public:
    void DisplayTargetPreset(const SpriteVisualPreset& preset) override;

private:
    // Held by Ref, so this display keeps its switcher alive, whereas the texts and toggles above
    // are Weak and may go away on their own.
    Ref<SpriteVisualSwitcher> _ImageSwitcher;
};

/// Shows the localized texts.
class LocalizationPresetAtomicUI final : public AChildVisualPresetAtomicDisplay<LocalizedStringVisualPreset> {
    REFLECTED(LocalizationPresetAtomicUI);

public:
    void DisplayTargetPreset(const LocalizedStringVisualPreset& preset) override;

private:
    Ref<LocalizedStringVisualSwitcher> _LocalizedStringSwitcher;
};

/// Shows the colours.
class ColorPresetAtomicUI final : public AChildVisualPresetAtomicDisplay<ColorVisualPreset> {
    REFLECTED(ColorPresetAtomicUI);

public:
    void DisplayTargetPreset(const ColorVisualPreset& preset) override;

private:
    // One switcher despite the plural name; it is given the whole preset.
    Ref<ColorVisualSwitcher> _GraphicTargets;
};

/// Shows the whole look of an object that has one.
class VisualPresetBundleAtomicUI final : public AChildAtomicDisplay<> {
    REFLECTED(VisualPresetBundleAtomicUI);

public:
    bool CanDisplay(Object* target) const override { return Cast<IVisualPresetBundleSource>(target) != nullptr; }
    void DisplayObject(Object* target) override;

private:
    // Held by value, so it needs no null check before use, unlike the single switchers.
    VisualSwitcherBundle _VisualSwitcherBundle;
};

}  // namespace Korrin
