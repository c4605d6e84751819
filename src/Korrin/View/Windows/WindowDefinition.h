#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

/// When a window is loaded, and whether it stays so after closing.
enum class WindowPreloadSetting { Preload, LoadAndStore, LoadAndDestroy };

/// How a window that stays loaded is put away.
enum class WindowHidingBehaviour { Hide, Deactivate };

/// Names a window: `!WindowDefinition {TemplateReference: Windows/Pause}`.
class WindowDefinition : public AUniqueDefinition {
    REFLECTED(WindowDefinition);

public:
    /// A template whose root carries a window controller; the content checker refuses one without.
    using TemplateKey = AssetReference<SceneObject, BaseWindowController>;

    const std::string& ID() const { return UniqueID(); }
    void SetID(std::string id) { _ID = std::move(id); }
    /// The authored ID; without one, an older content's UniqueID, or else the asset's name.
    const std::string& UniqueID() const override { return _ID.empty() ? AUniqueDefinition::UniqueID() : _ID; }
    const TemplateKey& TemplateReference() const { return _TemplateReference; }
    void SetTemplateReference(TemplateKey reference) { _TemplateReference = std::move(reference); }
    WindowPreloadSetting PreloadSetting() const { return _PreloadSetting; }
    WindowHidingBehaviour PoolingBehaviour() const { return _PoolingBehaviour; }

    /// Opens it above all others: `co_await _Pause->OpenWindow(context)->WaitForClosed()`.
    Ref<WindowDetail> OpenWindow(Ref<Object> context = nullptr, const WindowClosedCallback& onClosed = {},
                                 const WindowOpenedCallback& onOpened = {});

private:
    std::string _ID;
    TemplateKey _TemplateReference;
    WindowPreloadSetting _PreloadSetting = WindowPreloadSetting::LoadAndDestroy;
    WindowHidingBehaviour _PoolingBehaviour = WindowHidingBehaviour::Hide;
};

/// Every window of the game.
class WindowDefinitionsProvider final : public ADefinitionsProvider<WindowDefinition, WindowDefinitionsProvider> {
    REFLECTED(WindowDefinitionsProvider);

public:
    // Where the authoring tools put a new window's template, and the label that they give it; the game reads neither.
    const std::string& DefaultTemplateFolder() const { return _DefaultTemplateFolder; }
    const std::string& TemplateAssetLabel() const { return _TemplateAssetLabel; }

private:
    std::string _DefaultTemplateFolder;
    std::string _TemplateAssetLabel;
};

}  // namespace Korrin
