#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

/// A screen whose scene is a checked reference.
class IAssetScreenDefinition : public virtual IScreenDefinition {
public:
    virtual const AssetReference<SceneAsset>& GetSceneAsset() const = 0;
    std::string GetSceneAssetName() const override;
    Ref<IScreenDetail> GetNewScreenDetail() override;
};

/// A screen whose scene is given as a text: its key, or just its name.
class ILegacyScreenDefinition : public virtual IScreenDefinition {
public:
    virtual const std::string& ScenePath() const = 0;
    std::string GetSceneAssetName() const override { return ScenePath(); }
    Ref<IScreenDetail> GetNewScreenDetail() override;
};

/// An authored screen. Its ID is also its unique id and its save id.
class ScreenDefinition : public ASavedDefinition, public virtual IScreenDefinition {
    REFLECTED(ScreenDefinition);

public:
    const std::string& ID() const override { return UniqueID(); }
    /// The authored ID; without one, an older content's UniqueID, or else the asset's name.
    const std::string& UniqueID() const override { return _ID.empty() ? ASavedDefinition::UniqueID() : _ID; }
    void SetSaveID(std::string id) override { _ID = std::move(id); }
    ScreenPreloadType PreloadType() const override { return _PreloadType; }
    /// Opens the bare scene, to be merged into another. Screens themselves are opened by the ScreenManager.
    /// Throws a ScreenLoadingException when the scene is not there once the load has ended.
    virtual Task<Weak<Scene>> LoadScene(LoadSceneMode loadSceneMode) = 0;

protected:
    ScreenLoadingException NotFound() const;

private:
    std::string _ID;
    ScreenPreloadType _PreloadType = ScreenPreloadType::UnloadOnExit;
};

/// The usual screen: `!AssetScreenDefinition {SceneAsset: Scenes/Level}`.
class AssetScreenDefinition : public ScreenDefinition, public IAssetScreenDefinition {
    REFLECTED(AssetScreenDefinition);

public:
    const AssetReference<SceneAsset>& GetSceneAsset() const override { return _SceneAsset; }
    Task<Weak<Scene>> LoadScene(LoadSceneMode loadSceneMode) override;

private:
    AssetReference<SceneAsset> _SceneAsset;
};

/// An authored screen that names its scene by a text.
class LegacyScreenDefinition : public ScreenDefinition, public ILegacyScreenDefinition {
    REFLECTED(LegacyScreenDefinition);

public:
    const std::string& ScenePath() const override { return _ScenePath; }
    /// Of the open scenes of that path or name, the one opened last.
    Task<Weak<Scene>> LoadScene(LoadSceneMode loadSceneMode) override;

private:
    std::string _ScenePath;
};

/// A screen that code describes. Two of one class are equal when their ids are.
class ARuntimeScreenDefinition : public virtual IScreenDefinition {
public:
    const std::string& ID() const override { return _id; }
    ScreenPreloadType PreloadType() const override { return _preloadType; }
    bool Equals(const IScreenDefinition& other) const override;
    /// The id's; 0 without one.
    size_t GetHashCode() const override { return _id.empty() ? 0 : std::hash<std::string>()(_id); }

protected:
    ARuntimeScreenDefinition(std::string id, ScreenPreloadType preloadType)
        : _id(std::move(id)), _preloadType(preloadType) {}

private:
    std::string _id;
    ScreenPreloadType _preloadType;
};

/// An AssetScreenDefinition made by code.
class AssetRuntimeScreenDefinition final : public ARuntimeScreenDefinition, public IAssetScreenDefinition {
public:
    AssetRuntimeScreenDefinition(std::string id, AssetReference<SceneAsset> sceneAsset, ScreenPreloadType preloadType)
        : ARuntimeScreenDefinition(std::move(id), preloadType), _sceneAsset(std::move(sceneAsset)) {}

    const AssetReference<SceneAsset>& GetSceneAsset() const override { return _sceneAsset; }

private:
    AssetReference<SceneAsset> _sceneAsset;
};

/// A LegacyScreenDefinition made by code.
class LegacyRuntimeScreenDefinition final : public ARuntimeScreenDefinition, public ILegacyScreenDefinition {
public:
    LegacyRuntimeScreenDefinition(std::string id, std::string scenePath, ScreenPreloadType preloadType)
        : ARuntimeScreenDefinition(std::move(id), preloadType), _scenePath(std::move(scenePath)) {}

    const std::string& ScenePath() const override { return _scenePath; }

private:
    std::string _scenePath;
};

/// Every authored screen. Saves refer to them by id.
class ScreenDefinitionsTranslator final
    : public ADefinitionsTranslator<ScreenDefinition, ScreenDefinitionsTranslator, AssetScreenDefinition> {
    REFLECTED(ScreenDefinitionsTranslator);
};

}  // namespace Korrin
