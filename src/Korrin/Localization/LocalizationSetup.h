#pragma once

#include "Korrin/Loader/ILoadable.h"

namespace Engine {
class Locale;
class Sprite;
}  // namespace Engine

namespace Korrin {

/// Whose tables are read at the start.
enum class PreloadBehavior { NoPreloading, SelectedLocale, SelectedLocaleAndFallbacks, AllLocales };

/// The load step that reads the selected language's tables, so that no window waits for one.
class LocalizationPreloader final : public ILoadable {
    REFLECTED(LocalizationPreloader);

public:
    /// A failure is logged, and the game starts all the same.
    Task<> Load(ProgressCallback progress) override;

private:
    bool Wants(const Locale& locale) const;

    /// For a web build, which this game does not make: authored, and not read.
    PreloadBehavior _WebGLPreloadBehavior = PreloadBehavior::SelectedLocaleAndFallbacks;
    PreloadBehavior _MobilePreloadBehavior = PreloadBehavior::SelectedLocale;
};

/// In a locale's metadata: the game never starts in this language unless the player has chosen it.
class IgnoreLocale final : public Object {
    REFLECTED(IgnoreLocale);
};

/// In a locale's metadata: its picture.
class LocaleFlag final : public Object {
    REFLECTED(LocaleFlag);

public:
    /// Null when it has none.
    static Ref<Sprite> Of(const Locale& locale);

private:
    Ref<Sprite> _Sprite;
};

/// Picks the language for a first start.
namespace FilteredSystemLocaleSelector {

/// The device's, or null when the game does not speak it or is to ignore it.
Locale* GetStartupLocale();

}  // namespace FilteredSystemLocaleSelector

}  // namespace Korrin
