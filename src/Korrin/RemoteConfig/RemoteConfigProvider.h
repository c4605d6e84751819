#pragma once

#include "Korrin/RemoteData/ARemoteDataProvider.h"

namespace Korrin {

/// Reads the live team's remote configuration from the game backend: each member of its document becomes one remote
/// value, as its JSON text. Without a backend it fails at once and quietly, so an offline game plays on the authored
/// values; a backend that cannot be reached is asked three times, a second apart.
class RemoteConfigProvider final : public ARemoteDataProvider {
    REFLECTED(RemoteConfigProvider);

public:
    static constexpr int FETCH_ATTEMPTS = 3;
    static constexpr double RETRY_DELAY_SECONDS = 1;

    Task<> LoadRoutine() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    /// Takes the fetched document as the one in force; false when it is the one in force already.
    static bool Activate(int64_t updatedAt);
};

}  // namespace Korrin
