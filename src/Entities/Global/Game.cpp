/*
 * Chooses the language at wake and tells whether this start is the first ever or the first of the
 * running version. Both answers are worked out once and cached, so RecordOpening can change the
 * saved values without changing the answers.
 */
#include "Entities/Global/Game.h"

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Core/Versions/Version.h"
#include "Korrin/Localization/LocalizationSetup.h"
#include "Korrin/Saving/DataContainers/PersistentListVariables.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {

REFLECT(Game, AGame) {
    FIELD(_AppOpenCount).Required();
    FIELD(_PlayedVersions).Required();
}

void Game::OnWake() {
    AGame::OnWake();
    // Not a load item, so that the loading screen already speaks the player's language.
    Locale* locale = Engine::Localization::FindLocale(Preferences::GetString(LANGUAGE_KEY));
    // Reached when the saved code matches no locale, as on a first start.
    if (!locale) locale = FilteredSystemLocaleSelector::GetStartupLocale();
    if (locale) Engine::Localization::SelectLocale(*locale);
    Engine::Localization::LocaleChangedSignal().AddListener(this, &Game::RememberLanguage);
}

void Game::RememberLanguage(Locale& locale) {
    Preferences::SetString(LANGUAGE_KEY, locale.Code());
    Preferences::Save();
}

bool Game::IsFirstOpen() {
    if (!_firstOpen) _firstOpen = _AppOpenCount->GetValue() == 0;
    return *_firstOpen;
}

bool Game::IsFirstOpenInCurrentVersion() {
    if (!_firstOpenInVersion) {
        const std::string version = GetGameVersion().GetVersion().ToBaseString();
        _firstOpenInVersion = std::ranges::count(_PlayedVersions->List(), version) == 0;
    }
    return *_firstOpenInVersion;
}

void Game::RecordOpening() {
    // Called for its side effect: it caches the answer while the count is still 0 on a first
    // start. After the increment it would read 1 and answer false.
    IsFirstOpen();
    ++*_AppOpenCount;
    // The answer is cached before the push below, so a second call in the same run can add the
    // version twice only if it was new; a version already listed is not added.
    if (!IsFirstOpenInCurrentVersion()) return;
    _PlayedVersions->List().push_back(GetGameVersion().GetVersion().ToBaseString());
    _PlayedVersions->SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities
