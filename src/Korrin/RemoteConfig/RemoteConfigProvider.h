#pragma once

#include "Korrin/RemoteData/ARemoteDataProvider.h"

namespace Korrin {

class GameServicesRequestFailed;

/// Reads the live team's remote configuration from the game backend: each member of its document becomes one remote
/// value, as its JSON text. A backend is asked three times, a second apart, before the game is left to its authored
/// values; only a refusal is logged as an error. Without a backend it fails at once and quietly.
class RemoteConfigProvider final : public ARemoteDataProvider {
    REFLECTED(RemoteConfigProvider);

public:
    static constexpr int FETCH_ATTEMPTS = 3;
    static constexpr double RETRY_DELAY_SECONDS = 1;

    Task<> LoadRoutine() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    static void LogFetchFailure(const GameServicesRequestFailed& failure);
    /// Takes the fetched document as the one in force; false when it is the one in force already.
    static bool Activate(int64_t updatedAt);
};

}  // namespace Korrin
