/*
 * Connects the support button to an in-game support conversation, or to an external link when no
 * service was set up. Loading takes the desk from ISupportDesk::Installed, configures it and keeps
 * it in _supportDesk; a click on the button finds the manager through AGame, which then chooses
 * between the two by that member. The web manager here only takes its listeners off again.
 */
#include "Entities/Online/SupportDesk.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"

namespace Entities {

REFLECT(SupportDeskManager, ALoadableServiceManager<>) {
    FIELD(_AppId);
    FIELD(_AppIdIos);
    FIELD(_DomainName);
    FIELD(_ExternalLinkDefinition);
}

REFLECT(SupportDeskButton, Component) {
    FIELD(_Button);
}

REFLECT(WebGLManager, ALoadableServiceManager<>) {}

// Gives the slot itself by reference, so assigning to the result installs a desk. That has to
// happen before LoadRoutine runs, which reads the slot once.
Ref<ISupportDesk>& ISupportDesk::Installed() {
    static EngineLocal<Ref<ISupportDesk>> desk;
    return *desk;
}

Task<> SupportDeskManager::LoadRoutine(ProgressCallback progress) {
    try {
        const Ref<ISupportDesk>& desk = ISupportDesk::Installed();
        if (!desk) co_return;
        // The same settings object goes to Install here and to each later ShowConversation.
        _configMap = Json::MakeObject();
        desk->Install(_AppId, _DomainName, _configMap);
        desk->UseStandardEventsListener();
        desk->UseStandardProactiveConfigCollector();
        // Set last: if a step above throws, the member is not assigned, and on a first load
        // ShowConversation goes on to the link.
        _supportDesk = desk;
        Log::Warning("[SupportDesk] The support service is installed for {}", _AppId);
    } catch (const std::exception& error) {
        Log::Error("[SupportDesk] The support service could not be initialised: {}", error.what());
    }
}

void SupportDeskManager::ShowConversation() {
    if (_supportDesk) return _supportDesk->ShowConversation(_configMap);
    if (!_ExternalLinkDefinition) return Log::Warning("[SupportDesk] There is no support link to open");
    _ExternalLinkDefinition->Open();
}

void SupportDeskButton::OnEnable() {
    // An authored button is preferred; otherwise the one on the same object is looked up once and
    // kept.
    if (!_Button) _Button = GetComponent<Button>();
    if (_Button) _Button->ClickedSignal.AddListener(this, &SupportDeskButton::OnClicked);
}

void SupportDeskButton::OnDisable() {
    // Pairs with OnEnable, so that switching the object off and on does not leave two listeners
    // and open support twice per click.
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &SupportDeskButton::OnClicked);
}

void SupportDeskButton::OnClicked() {
    // Looked up at each click, so the button holds no manager and does nothing when there is none.
    if (const Weak<SupportDeskManager> manager = AGame::TryGetService<SupportDeskManager>())
        manager->ShowConversation();
}

void WebGLManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (const Weak<ITutorialsManager> tutorials = AGame::TryGetService<ITutorialsManager>())
        tutorials->TutorialCompleted.RemoveListener(this, &WebGLManager::OnTutorialCompleted);
    if (const auto claimer = AGame::TryGetServiceAndCast<IGlobalRewardClaimer, GlobalRewardClaimer>())
        claimer->RewardClaimedSignal.RemoveListener(this, &WebGLManager::OnRewardClaimed);
}

}  // namespace Entities
