#pragma once

#include "Engine/Json/Json.h"
#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Utils/Platform/WebGLManager.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AExternalLink;
class IGlobalRewardClaimer;
class IRewardInstance;
class ClaimResultContext;
class TutorialFlag;
}  // namespace Korrin

namespace Entities {

/// The outside customer-support service: a conversation with the support team inside the game. The application
/// installs one where the platform has it; without it the support button opens the support page instead.
class ISupportDesk : public virtual Object {
public:
    static Ref<ISupportDesk>& Installed();

    virtual void Install(const std::string& appId, const std::string& domain, const Json& config) = 0;
    /// The service's own listener to its conversations' events, and its own collector of the settings with which it
    /// reaches out to the player first.
    virtual void UseStandardEventsListener() = 0;
    virtual void UseStandardProactiveConfigCollector() = 0;
    virtual void ShowConversation(const Json& config) = 0;
};

/// Starts the support service, and opens it, or the support page when there is none.
class SupportDeskManager final : public ALoadableServiceManager<SupportDeskManager> {
    REFLECTED(SupportDeskManager);

public:
    void ShowConversation();
    /// Installs the support service when the platform has one; a failure is logged and the start goes on.
    Task<> LoadRoutine(ProgressCallback progress) override;

private:
    std::string _AppId;
    std::string _AppIdIos;
    std::string _DomainName;
    Ref<AExternalLink> _ExternalLinkDefinition;

    Weak<ISupportDesk> _supportDesk;
    Json _configMap = Json::MakeObject();
};

/// Opens the support conversation when its button is clicked.
class SupportDeskButton final : public Component {
    REFLECTED(SupportDeskButton);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClicked();

    Weak<Button> _Button;
};

/// What the web-portal builds hook into. This build has no such portal, so every hook is empty.
class WebGLManager final : public ALoadableServiceManager<WebGLManager>, public IWebGLInitializer {
    REFLECTED(WebGLManager);

public:
    void TriggerHappyTime() {}
    void GameplayStart() {}
    void GameplayStop() {}
    void OnGameResumed() {}
    void OnGamePaused() {}
    void OnTutorialCompleted(TutorialFlag&) {}
    void SyncSaveData() {}
    void OnRewardClaimed(Ref<IRewardInstance> reward, bool success, Ref<ClaimResultContext> context) {}
    Task<> LoadRoutine(ProgressCallback progress) override { co_return; }

protected:
    /// A web build listens to the tutorials and to the claims; nothing here does, so this finds nothing to take back.
    void OnDestroy() override;
};

}  // namespace Entities
