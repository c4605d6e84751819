/*
 * Connects the controls of the settings window to the sound manager, the vibrator, the frame rate
 * and the language. OnWake adds the listeners once, and PrepareToOpenWindow reads the current
 * values into the controls at each opening. From then on each handler passes its change straight
 * on, so there is nothing to confirm or undo on closing.
 */
#include "Entities/View/SettingsWindowController.h"

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Entities/Global/Vibrator.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"

namespace Entities {

REFLECT(SettingsWindowController, AWindowController) {
    FIELD(_MusicSlider).Required();
    FIELD(_EffectsSlider).Required();
    FIELD(_VibrationToggle).Required();
    FIELD(_FrameRateButton).Required();
    FIELD(_FrameRateLabel).Required();
    FIELD(_LanguageButton).Required();
    FIELD(_LanguageLabel).Required();
    FIELD(_FrameRates);
    FIELD(_FrameRateText);
    FIELD(_SampleSound);
    FIELD(_ToggleSound);
}

void SettingsWindowController::OnWake() {
    _MusicSlider->ValueChangedSignal.AddListener(this, &SettingsWindowController::OnMusicChanged);
    _EffectsSlider->ValueChangedSignal.AddListener(this, &SettingsWindowController::OnEffectsChanged);
    _VibrationToggle->ValueChangedSignal.AddListener(this, &SettingsWindowController::OnVibrationChanged);
    _FrameRateButton->ClickedSignal.AddListener(this, &SettingsWindowController::NextFrameRate);
    _LanguageButton->ClickedSignal.AddListener(this, &SettingsWindowController::NextLanguage);
    WindowController::OnWake();
}

void SettingsWindowController::PrepareToOpenWindow() {
    const Weak<ISoundManager> sound = AGame::Service<ISoundManager>();
    // Set without notifying, or opening the window would run the handlers and play their sounds.
    // The volume is a share of the slider: 0.5 with a maximum of 10 puts it at 5, and
    // NormalizedValue turns that back into 0.5 when the slider starts at 0.
    _MusicSlider->SetValueWithoutNotify(sound->MusicVolume() * _MusicSlider->MaxValue());
    _EffectsSlider->SetValueWithoutNotify(sound->EffectsVolume() * _EffectsSlider->MaxValue());
    _VibrationToggle->SetIsOnWithoutNotify(Vibrator::IsEnabled());
    RefreshLabels();
}

void SettingsWindowController::OnMusicChanged(float) {
    AGame::Service<ISoundManager>()->SetMusicVolume(_MusicSlider->NormalizedValue());
}

void SettingsWindowController::OnEffectsChanged(float) {
    AGame::Service<ISoundManager>()->SetEffectsVolume(_EffectsSlider->NormalizedValue());
    // Played after the volume is set, so that the sample is heard at the new level.
    Sounds::Play(_SampleSound.Get());
}

void SettingsWindowController::OnVibrationChanged(bool on) {
    // The setting changes before the tap, so that the tap already follows it.
    Vibrator::SetEnabled(on);
    Vibrator::Tap();
    Sounds::Play(_ToggleSound.Get());
}

void SettingsWindowController::NextFrameRate() {
    // Finds the first rate above the current one, which is why the list must rise. With 30 and 60,
    // a rate of 30 gives 60, and 60 finds none and goes back to 30; a rate that is not listed,
    // such as 45, gives 60. The list must not be empty, or at(0) throws.
    const auto next = std::ranges::upper_bound(_FrameRates, FrameRateSetter::GetTargetFps());
    FrameRateSetter::SetTargetFps(next != _FrameRates.end() ? *next : _FrameRates.at(0));
    RefreshLabels();
}

void SettingsWindowController::NextLanguage() {
    const std::vector<Ref<Locale>>& locales = Engine::Localization::Locales();
    const auto current = std::find(locales.begin(), locales.end(), &Engine::Localization::SelectedLocale());
    // The remainder leads from the last language back to the first: with three, index 2 gives 3 %
    // 3 = 0.
    Engine::Localization::SelectLocale(*locales[(current - locales.begin() + 1) % locales.size()]);
    RefreshLabels();
}

void SettingsWindowController::RefreshLabels() {
    // The localized text has to use the name "rate" for its number.
    _FrameRateLabel->SetString(_FrameRateText.With("rate", FrameRateSetter::GetTargetFps()));
    _LanguageLabel->SetText(Engine::Localization::SelectedLocale().NativeName);
}

}  // namespace Entities
