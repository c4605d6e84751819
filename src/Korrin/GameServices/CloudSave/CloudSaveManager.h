#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

using CloudItems = OrderedMap<std::string, CloudItem>;
/// Per key, the version of the backend's copy that a value is based on; "0" for none.
using CloudWriteLocks = OrderedMap<std::string, std::string>;

/// The signed-in player's cloud save: items under the save ids of the local saves, each holding a save's JSON. No call
/// throws for a refusal of the backend: it answers with a failed response.
class ICloudSaveData : public virtual IService {
public:
    Signal<bool> SaveDataSavedSignal;

    /// Each key that has a write lock is written only over that version of the backend's copy; the answer holds the
    /// new versions.
    virtual Task<GameServicesResponse<std::vector<CloudItemKey>>> SaveDataToCloud(OrderedMap<std::string, Json> data,
                                                                                  CloudWriteLocks writeLocks) = 0;
    virtual Task<GameServicesResponse<CloudItems>> LoadDataFromCloud(std::set<std::string> keys) = 0;
    virtual Task<GameServicesResponse<CloudItems>> LoadAllDataFromCloud() = 0;
    virtual Task<GameServicesResponse<>> DeleteDataOnCloud(std::string key) = 0;
    virtual Task<GameServicesResponse<std::vector<CloudItemKey>>> RetrieveAllKeys() = 0;
    /// Forgets what the device knows of its saves' changes and uploads, so that the next start takes every cloud copy.
    virtual void InvalidateData() {}

    /// An item's value as the text that a local save reads: a string gives itself, any other value its JSON text.
    static std::string ValueText(const Json& value);
    /// How a local save's JSON text travels: parsed when it is a JSON object, else the text itself as a string.
    static Json ItemValue(const std::string& text);
    /// The keys whose backend copies are newer than the versions a refused save was based on, with their versions.
    static std::vector<CloudItemKey> Conflicts(const GameServicesResponse<>& response);
    /// The item that a save was refused for being too large, when the backend named it.
    static std::optional<std::string> TooLargeKey(const GameServicesResponse<>& response);
};

/// The framework's cloud save over the game backend. What is synchronised, and when, is the game's business.
class BaseCloudSaveManager : public ALoadableServiceManager<ICloudSaveData>, public ICloudSaveData {
    REFLECTED(BaseCloudSaveManager);

public:
    Task<GameServicesResponse<std::vector<CloudItemKey>>> SaveDataToCloud(OrderedMap<std::string, Json> data,
                                                                          CloudWriteLocks writeLocks) override;
    Task<GameServicesResponse<CloudItems>> LoadDataFromCloud(std::set<std::string> keys) override;
    Task<GameServicesResponse<CloudItems>> LoadAllDataFromCloud() override;
    Task<GameServicesResponse<>> DeleteDataOnCloud(std::string key) override;
    Task<GameServicesResponse<std::vector<CloudItemKey>>> RetrieveAllKeys() override;

    /// Ends at once: the service only needs the backend to be up.
    Task<> LoadRoutine(ProgressCallback progress) override { co_return; }
    void PopulateDependencies(TypeSet& dependencies) const override;
};

}  // namespace Korrin
