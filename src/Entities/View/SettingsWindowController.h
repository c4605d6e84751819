#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace Korrin {
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

/// The settings that belong to the device. Each takes effect, and is stored, as it is changed.
class SettingsWindowController final : public WindowController<> {
    REFLECTED(SettingsWindowController);

private:
    void OnWake() override;
    void PrepareToOpenWindow() override;
    void OnMusicChanged(float);
    void OnEffectsChanged(float);
    void OnVibrationChanged(bool on);
    void NextFrameRate();
    void NextLanguage();
    void RefreshLabels();

    Weak<Slider> _MusicSlider;
    Weak<Slider> _EffectsSlider;
    Weak<Toggle> _VibrationToggle;
    Weak<Button> _FrameRateButton;
    Weak<Text> _FrameRateLabel;
    Weak<Button> _LanguageButton;
    Weak<Text> _LanguageLabel;
    std::vector<int> _FrameRates{30, 60};  ///< In rising order.
    LocalizedString _FrameRateText;
    Ref<SoundEffectDefinition> _SampleSound;  ///< Lets the player hear the volume of the effects.
    Ref<SoundEffectDefinition> _ToggleSound;
};

}  // namespace Entities
