#pragma once

#include <string>

#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

class DataContainerStorage;
class IPersistentDataContainer;

/// When a container reads its file.
enum class DataContainerDefinitionLoadMode { OnDemand, OnEnable };
/// Whether disabling the definition closes its file; only the first does.
enum class DataContainerDefinitionUnloadMode { WhenNotReferenced, OnDomainReload, DoNotUnload };

/// One save file that holds many persistent variables. Definitions that name the same file share one storage, which
/// lives through soft reboots.
class DataContainerDefinition final : public EnhancedDataAsset {
    REFLECTED(DataContainerDefinition);

public:
    const std::string& UniqueFilePath() const { return _UniqueFilePath; }
    bool IsEnabled() const { return _isEnabled; }

    DataContainerStorage& GetOrCreateDataContainerStorage();
    /// The file's storage while one is open; null before the first use and after it has been closed.
    Ref<DataContainerStorage> ContainerStorage() const;
    /// A new storage of the file, which reads the file at once when `autoload`; it is not shared until kept.
    Ref<DataContainerStorage> CreateDataContainerStorage(bool autoload) const;
    /// True whenever there is a storage, also when it refused the value because another of the file has that save id.
    bool AddPersistentDataContainer(IPersistentDataContainer& container);
    bool RemovePersistentDataContainer(IPersistentDataContainer& container);
    void RequestSavedData();

protected:
    void OnEnable() override;
    /// Closes the file when nothing else is to keep it; the definition forgets its storage in any case.
    void OnDisable() override;
    /// Forgets the storage, which stays open and is found again by the path.
    void PlayModeEnded() override;

private:
    std::string _UniqueFilePath;  ///< In the save folder, without the extension.
    DataContainerDefinitionLoadMode _LoadMode = DataContainerDefinitionLoadMode::OnDemand;
    DataContainerDefinitionUnloadMode _UnloadMode = DataContainerDefinitionUnloadMode::WhenNotReferenced;

    bool _isEnabled = false;
    /// The storage that this definition took, from those kept by path.
    Weak<DataContainerStorage> _dataContainerStorage;
};

}  // namespace Korrin
