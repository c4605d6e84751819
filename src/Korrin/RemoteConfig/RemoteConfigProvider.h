#pragma once

#include <optional>

#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/RemoteData/ARemoteDataProvider.h"

namespace Korrin {

class GameServicesRequestFailed;

/// Reads the live team's remote configuration from the game backend: each member of its document becomes one remote
/// value, as its JSON text. Without a backend it fails at once and quietly, so an offline game plays on the authored
/// values; a backend that fails is asked three times, a second apart, each failure logged as an error. The start waits
/// for the document a few seconds at most: a backend that has not answered by then leaves this start on the document
/// that the device kept from an earlier one (on the authored values at the first start of a version, whose parameters
/// may not suit the last version's document), and one that answers later is kept for the next start.
class RemoteConfigProvider final : public ARemoteDataProvider {
    REFLECTED(RemoteConfigProvider);

public:
    static constexpr int FETCH_ATTEMPTS = 3;
    static constexpr double RETRY_DELAY_SECONDS = 1;
    /// Game time that the start waits for the backend's document.
    static constexpr double START_WAIT_SECONDS = 4;
    /// Beside the saves: the last document fetched.
    static constexpr std::string_view KEPT_FILE_NAME = "remote-config.json";

    Task<> LoadRoutine() override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// The first open of the running version: its start takes no document kept from an earlier one.
    static bool ForceRefresh();
    /// The backend that publishes the configuration; none when the game is built or started without one.
    static Ref<IGameServicesSdk> ConfigInstance() { return IGameServicesSdk::Installed(); }

private:
    static void LogFetchFailure(const GameServicesRequestFailed& failure);
    /// Takes the fetched document as the one in force; false when it is the one in force already.
    static bool Activate(int64_t updatedAt);
    /// The document, once one attempt gets it, which is then kept on the device; none when every attempt failed.
    Task<std::optional<RemoteConfigDocument>> FetchRoutine(Ref<IGameServicesSdk> backend);
    /// Hands the document to the remote data as this start's bundle.
    Task<> Deliver(RemoteConfigDocument document);
    static void Keep(const RemoteConfigDocument& document);
    /// None without a save folder, or when nothing whole was kept.
    static std::optional<RemoteConfigDocument> TryReadKept();

    bool _startWaits = false;  ///< While the start waits for the document.
};

}  // namespace Korrin
