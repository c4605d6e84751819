#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"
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

/// In a locale's metadata: that language's own assets, by entry, such as its "Flag" in the table "LocalizedAssets".
class LocalizedAssetTable final : public Object {
    REFLECTED(LocalizedAssetTable);

public:
    /// Null when the locale has no such table or entry.
    static Ref<Asset> Find(const Locale& locale, std::string_view table, std::string_view entry);

private:
    std::string _TableName = "LocalizedAssets";
    OrderedMap<std::string, Ref<Asset>> _Entries;
};

/// A sprite that each language has its own of: an entry of a localized asset table.
struct LocalizedSprite {
    REFLECTED_STRUCT(LocalizedSprite);

    /// Without a table or an entry it refers to nothing.
    bool IsEmpty() const { return TableReference.empty() || TableEntryReference.empty(); }
    /// That language's, or null.
    Ref<Sprite> LoadAsset(const Locale& locale) const;

    std::string TableReference;
    std::string TableEntryReference;
};

/// Picks the language for a first start.
namespace FilteredSystemLocaleSelector {

/// The device's, or null when the game does not speak it or is to ignore it.
Locale* GetStartupLocale();

}  // namespace FilteredSystemLocaleSelector

}  // namespace Korrin
