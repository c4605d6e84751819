/*
 * Shows languages by flag and name, lets a button select one, and gives labels the font that suits
 * the language. The components listen to the locale signal from OnWake until OnDestroy and redraw
 * when the language changes. LanguageDisplay does the drawing for both the button and the
 * current-language view. Texts show the native name, while fonts are looked up by the English one.
 */
#include "Korrin/Localization/LanguageViews.h"

#include <algorithm>

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/Localization/LocalizationSetup.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

const std::string& LocaleExtensions::GetNativeName(const Locale& locale) {
    return locale.NativeName;
}

const std::string& LocaleExtensions::GetEnglishName(const Locale& locale) {
    return locale.EnglishName;
}

REFLECT_STRUCT(FontPreset) {
    FIELD(_Font);
    FIELD(_Material);
}

REFLECT_STRUCT(LocalizedFontDefinition::LanguageOverridePreset) {
    FIELD(_Languages);
    FIELD(_Preset);
}

REFLECT(LocalizedFontDefinition, EnhancedDataAsset) {
    FIELD(_DefaultPreset);
    FIELD(_LanguageOverrides);
}

REFLECT(LocalizeFont, Component) {
    FIELD(_Definition);
}

REFLECT(LanguageDisplay, Component) {
    FIELD(_LanguageDefinition);
    FIELD(_FlagIcon).Alias("_FlagImage");  // The current language's display names its flag so.
    FIELD(_FlagImageLoadedToggle);
    FIELD(_FlagSpriteLocalizedAsset);
    FIELD(_LabelText);
    FIELD(_Font);
}

REFLECT(LanguageButton, LanguageDisplay) {
    FIELD(_SelectedToggle);
}

REFLECT(DontLocalizeFont, Component) {}

REFLECT(LanguageButtonsConstructor, Component) {
    FIELD(_ButtonTemplate);
    FIELD(_ButtonsRoot);
}

REFLECT(CurrentLanguageDisplay, LanguageDisplay) {}

// Sets both even when null, so that nothing of the former preset stays on the label.
void FontPreset::ApplyTo(Text& label) const {
    label.SetFont(_Font);
    label.SetMaterial(_Material);
}

// The first override that lists the language wins, by exact spelling. If the first lists Japanese
// and the second Japanese and Korean, Japanese gets the first preset, Korean the second, and
// German the default. The result refers into this definition.
const FontPreset& LocalizedFontDefinition::GetLanguageFontPreset(const std::string& language) const {
    for (const LanguageOverridePreset& languageOverride : _LanguageOverrides) {
        if (std::ranges::count(languageOverride.Languages(), language) > 0) return languageOverride.Preset();
    }
    return _DefaultPreset;
}

// Compares only the default preset, by identity; a label in an override's font does not match.
bool LocalizedFontDefinition::IsMatching(const Font* font, const Material* material) const {
    return _DefaultPreset.GetFont().Get() == font && _DefaultPreset.GetMaterial().Get() == material;
}

// SetDefinition only stores the definition, so whoever changes it after OnWake must call this for
// the label to follow.
void LocalizeFont::Refresh() {
    if (!_Definition) return;
    Text& label = Owner().GetOrAddComponent<Text>();
    _Definition->GetLanguageFontPreset(LocaleExtensions::GetEnglishName(Engine::Localization::SelectedLocale()))
        .ApplyTo(label);
}

void LocalizeFont::OnWake() {
    Engine::Localization::LocaleChangedSignal().AddListener(this, &LocalizeFont::Refresh);
    Refresh();
}

void LocalizeFont::OnDestroy() {
    Engine::Localization::LocaleChangedSignal().RemoveListener(this, &LocalizeFont::Refresh);
}

void LanguageDisplay::SetDefinition(Locale& locale) {
    _LanguageDefinition = &locale;
    RefreshVisual();
}

void LanguageDisplay::RefreshVisual() {
    if (!_LanguageDefinition) return;
    // With no icon or an empty reference, the loaded toggle keeps its state too.
    if (_FlagIcon && !_FlagSpriteLocalizedAsset.IsEmpty()) {
        const Ref<Sprite> flag = _FlagSpriteLocalizedAsset.LoadAsset(*_LanguageDefinition);
        // A language without a flag clears the sprite, and the toggle then goes off.
        _FlagIcon->SetSprite(flag);
        if (_FlagImageLoadedToggle) _FlagImageLoadedToggle->SetState(static_cast<bool>(flag));
    }
    if (!_LabelText) return;
    _LabelText->SetText(LocaleExtensions::GetNativeName(*_LanguageDefinition));
    if (_Font)
        _Font->GetLanguageFontPreset(LocaleExtensions::GetEnglishName(*_LanguageDefinition)).ApplyTo(*_LabelText);
}

void LanguageButton::SetDefinition(Locale& locale) {
    LanguageDisplay::SetDefinition(locale);
    // Whether the button is the selected one depends on its definition, so the toggle must be set
    // again.
    RefreshSelected();
}

// Leaves the toggle alone: RefreshSelected sets it when the language change is signalled, on the
// button that loses the selection as well.
void LanguageButton::ApplyLanguage() {
    if (LanguageDefinition()) Engine::Localization::SelectLocale(*LanguageDefinition());
}

void LanguageButton::OnWake() {
    LanguageDisplay::OnWake();
    RefreshSelected();
    Engine::Localization::LocaleChangedSignal().AddListener(this, &LanguageButton::RefreshSelected);
    _button = &Owner().GetOrAddComponent<Button>();
    _button->ClickedSignal.AddListener(this, &LanguageButton::ApplyLanguage);
}

void LanguageButton::OnDestroy() {
    // Unset if OnWake never ran.
    if (_button) _button->ClickedSignal.RemoveListener(this, &LanguageButton::ApplyLanguage);
    Engine::Localization::LocaleChangedSignal().RemoveListener(this, &LanguageButton::RefreshSelected);
}

void LanguageButton::RefreshSelected() {
    // Compares addresses, so the definition must be the very Locale object that Localization
    // holds. Without a definition the toggle is off.
    if (_SelectedToggle) _SelectedToggle->SetState(LanguageDefinition() == &Engine::Localization::SelectedLocale());
    RefreshVisual();
}

Ref<Locale> CurrentLanguageDisplay::TryGetCurrentLanguage() {
    return &Engine::Localization::SelectedLocale();
}

// Does not call the base, because SetDefinition already draws. The selected language replaces any
// that was authored.
void CurrentLanguageDisplay::OnWake() {
    Engine::Localization::LocaleChangedSignal().AddListener(this, &CurrentLanguageDisplay::SetDefinition);
    if (const Ref<Locale> current = TryGetCurrentLanguage()) SetDefinition(*current);
}

void CurrentLanguageDisplay::OnDestroy() {
    Engine::Localization::LocaleChangedSignal().RemoveListener(this, &CurrentLanguageDisplay::SetDefinition);
}

}  // namespace Korrin
