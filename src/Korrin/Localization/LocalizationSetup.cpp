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

REFLECT(LocaleFlag, Object) {
    type.Shorthand("Sprite");
    FIELD(_Sprite).Required();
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

Task<> LocalizationPreloader::Load(ProgressCallback) {
    try {
        for (const Ref<Locale>& locale : Localization::Locales()) {
            if (Wants(*locale)) Localization::Preload(*locale);
        }
    } catch (const std::exception&) {
        Debug::LogError("Localization initialization failed! See exception below.");
        Debug::LogException(std::current_exception());
    }
    return {};
}

bool LocalizationPreloader::Wants(const Locale& locale) const {
    using enum PreloadBehavior;
    if (&locale == &Localization::SelectedLocale()) return _MobilePreloadBehavior != NoPreloading;
    const bool isFallback = locale.Code() == Localization::DEFAULT_LOCALE;
    return _MobilePreloadBehavior >= (isFallback ? SelectedLocaleAndFallbacks : AllLocales);
}

Ref<Sprite> LocaleFlag::Of(const Locale& locale) {
    const auto* flag = MetadataOf<LocaleFlag>(locale);
    return flag ? flag->_Sprite : nullptr;
}

Locale* FilteredSystemLocaleSelector::GetStartupLocale() {
    Locale* locale = Localization::SystemLocale();
    return locale && !MetadataOf<IgnoreLocale>(*locale) ? locale : nullptr;
}

}  // namespace Korrin
