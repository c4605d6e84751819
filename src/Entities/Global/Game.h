#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/AGame.h"

namespace Engine {
class Locale;
}  // namespace Engine

namespace Korrin {
class PersistentIntVariable;
class PersistentStringListVariable;
}  // namespace Korrin

namespace Entities {

/// The game's root. It remembers how often, and in which versions, the game has been opened, and in which language.
class Game final : public AGame {
    REFLECTED(Game);

public:
    static constexpr std::string_view LANGUAGE_KEY = "Language";

    static Weak<Game> Instance() { return Cast<Game>(AGame::Instance()); }

    /// The start-ups that have finished; the present one counts once it has.
    const Ref<PersistentIntVariable>& AppOpenCount() const { return _AppOpenCount; }
    // Both keep their answer for the whole of this run. They read the saves, and so need the global data.
    bool IsFirstOpen() override;
    bool IsFirstOpenInCurrentVersion() override;
    /// Counts this start-up, and records the running version as played.
    void RecordOpening();

private:
    bool UseKeepAcrossSceneLoads() const override { return false; }
    void OnWake() override;
    void RememberLanguage(Locale& locale);

    Ref<PersistentIntVariable> _AppOpenCount;
    Ref<PersistentStringListVariable> _PlayedVersions;

    std::optional<bool> _firstOpen;
    std::optional<bool> _firstOpenInVersion;
};

}  // namespace Entities
