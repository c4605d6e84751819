#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Localization/LocalizationSetup.h"

namespace Engine {
class Button;
class Font;
class Image;
class Locale;
class Material;
class Text;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

namespace LocaleExtensions {

/// The language's name in itself, such as "Deutsch".
const std::string& GetNativeName(const Locale& locale);
/// Such as "German"; fonts are chosen by it.
const std::string& GetEnglishName(const Locale& locale);

}  // namespace LocaleExtensions

/// A font and what it is drawn with. Null stands for the label's style and the interface's shader.
class FontPreset {
public:
    REFLECTED_STRUCT(FontPreset);

    void ApplyTo(Text& label) const;
    const Ref<Engine::Font>& GetFont() const { return _Font; }
    const Ref<Engine::Material>& GetMaterial() const { return _Material; }

private:
    Ref<Engine::Font> _Font;
    Ref<Engine::Material> _Material;
};

/// The font for each language.
class LocalizedFontDefinition final : public EnhancedDataAsset {
    REFLECTED(LocalizedFontDefinition);

public:
    /// The font of some languages, by their English names.
    class LanguageOverridePreset {
    public:
        REFLECTED_STRUCT(LanguageOverridePreset);

        const std::vector<std::string>& Languages() const { return _Languages; }
        const FontPreset& Preset() const { return _Preset; }

    private:
        std::vector<std::string> _Languages;
        FontPreset _Preset;
    };

    const FontPreset& GetLanguageFontPreset(const std::string& language) const;
    bool IsMatching(const Font* font, const Material* material) const;

private:
    FontPreset _DefaultPreset;
    std::vector<LanguageOverridePreset> _LanguageOverrides;
};

/// Gives the label of its object, which it adds when there is none, the font of the selected language.
class LocalizeFont final : public Component {
    REFLECTED(LocalizeFont);

public:
    void Refresh();
    const Ref<LocalizedFontDefinition>& Definition() const { return _Definition; }
    void SetDefinition(Ref<LocalizedFontDefinition> definition) { _Definition = std::move(definition); }

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<LocalizedFontDefinition> _Definition;
};

/// Tells authors that the label of its object is meant to keep its font in every language.
class DontLocalizeFont final : public Component {
    REFLECTED(DontLocalizeFont);
};

/// Shows a language by its flag and its own name for itself.
class LanguageDisplay : public Component {
    REFLECTED(LanguageDisplay);

public:
    const Ref<Locale>& LanguageDefinition() const { return _LanguageDefinition; }
    virtual void SetDefinition(Locale& locale);

protected:
    void OnWake() override { RefreshVisual(); }
    void RefreshVisual();

private:
    Ref<Locale> _LanguageDefinition;
    Weak<Image> _FlagIcon;
    Weak<AToggleableBehaviour> _FlagImageLoadedToggle;  ///< On when the language has a flag.
    /// Where each language keeps its flag; with an empty one the icon is left as it is.
    LocalizedSprite _FlagSpriteLocalizedAsset{.TableReference = "LocalizedAssets", .TableEntryReference = "Flag"};
    Weak<Text> _LabelText;
    Ref<LocalizedFontDefinition> _Font;
};

/// Makes the button of its object select a language.
class LanguageButton final : public LanguageDisplay {
    REFLECTED(LanguageButton);

public:
    void SetDefinition(Locale& locale) override;
    void ApplyLanguage();

private:
    void OnWake() override;
    void OnDestroy() override;
    void RefreshSelected();

    Weak<AToggleableBehaviour> _SelectedToggle;
    Weak<Button> _button;
};

/// Tells the authoring tools where to make a button for each language, and from what.
class LanguageButtonsConstructor final : public Component {
    REFLECTED(LanguageButtonsConstructor);

    Ref<LanguageButton> _ButtonTemplate;
    Weak<SceneObject> _ButtonsRoot;
};

/// Shows whichever language is selected.
class CurrentLanguageDisplay final : public LanguageDisplay {
    REFLECTED(CurrentLanguageDisplay);

public:
    /// Never null: there always is a selected language.
    static Ref<Locale> TryGetCurrentLanguage();

private:
    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace Korrin
