/*
 * Decides which languages' tables are read at the start, finds each language's own assets, and
 * picks the language for a first start. The last two work through a locale's metadata, a mixed
 * list of objects searched by type. A localized sprite is a table and entry name, looked up anew
 * for the locale on each load.
 */
#include "Korrin/Localization/LocalizationSetup.h"

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(LocalizationPreloader, Object) {
    FIELD(_WebGLPreloadBehavior);
    FIELD(_MobilePreloadBehavior);
}

REFLECT(IgnoreLocale, Object) {}

REFLECT(LocalizedAssetTable, Object) {
    FIELD(_TableName);
    FIELD(_Entries);
}

REFLECT_STRUCT(LocalizedSprite) {
    FIELD(TableReference);
    FIELD(TableEntryReference);
}

namespace {

template <class T>
T* MetadataOf(const Locale& locale) {
    for (const Ref<Object>& metadata : locale.Metadata) {
        if (T* found = Cast<T>(metadata.Get())) return found;
    }
    return nullptr;
}

}  // namespace

// Does all its work before it returns, and reports no progress. The try surrounds the whole loop,
// so after a failure the remaining languages are not preloaded.
Task<> LocalizationPreloader::Load(ProgressCallback) {
    try {
        for (const Ref<Locale>& locale : Engine::Localization::Locales()) {
            if (Wants(*locale)) Engine::Localization::Preload(*locale);
        }
    } catch (const std::exception&) {
        Debug::LogError("Localization initialization failed! See exception below.");
        Debug::LogException(std::current_exception());
    }
    return {};
}

bool LocalizationPreloader::Wants(const Locale& locale) const {
    using enum PreloadBehavior;
    if (&locale == &Engine::Localization::SelectedLocale()) return _MobilePreloadBehavior != NoPreloading;
    const bool isFallback = locale.Code() == Engine::Localization::DEFAULT_LOCALE;
    // Relies on the order of the enumerators, each of which includes those before it. With
    // SelectedLocaleAndFallbacks the default locale is read but other unselected ones are not;
    // with SelectedLocale neither is.
    return _MobilePreloadBehavior >= (isFallback ? SelectedLocaleAndFallbacks : AllLocales);
}

Ref<Asset> LocalizedAssetTable::Find(const Locale& locale, std::string_view table, std::string_view entry) {
    for (const Ref<Object>& metadata : locale.Metadata) {
        const auto* assets = Cast<LocalizedAssetTable>(metadata.Get());
        if (!assets || assets->_TableName != table) continue;
        const auto found = assets->_Entries.find(std::string(entry));
        // The first table of that name decides: if it lacks the entry, a later one of the same
        // name is not tried.
        return found != assets->_Entries.end() ? found->second : nullptr;
    }
    return nullptr;
}

Ref<Sprite> LocalizedSprite::LoadAsset(const Locale& locale) const {
    // An entry that holds some other kind of asset also gives null.
    return Cast<Sprite>(LocalizedAssetTable::Find(locale, TableReference, TableEntryReference));
}

Locale* FilteredSystemLocaleSelector::GetStartupLocale() {
    Locale* locale = Engine::Localization::SystemLocale();
    return locale && !MetadataOf<IgnoreLocale>(*locale) ? locale : nullptr;
}

}  // namespace Korrin
