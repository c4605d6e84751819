#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"
#include "Korrin/View/Windows/WindowReturnData.h"

namespace Korrin {
class ALocalNotificationPreset;
class IBaseOffer;
class NotificationsDataVariable;
class NotificationsSO;
class OfferManager;
class PurchaseContext;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// Notifications that the player switches on and off together. While the group is off, buying one of its offers
/// counts as an interaction, and enough of them invite the player to switch it on, spaced further each time.
class NotificationGroupDefinition final : public SavedDefinition {
    REFLECTED(NotificationGroupDefinition);

public:
    bool DefaultState() const { return _DefaultState; }
    const LocalizedString& Name() const { return _Name; }
    const LocalizedString& Description() const { return _Description; }
    int FirstDisplayDelay() const { return _FirstDisplayDelay; }
    int PostRejectionCumulativeDelay() const { return _PostRejectionCumulativeDelay; }
    const std::vector<Ref<ALocalNotificationPreset>>& NotificationPresets() const { return _NotificationPresets; }
    const std::vector<Ref<ABaseOfferDefinitionProvider<>>>& RegisteredInteractionsOnOffers() const {
        return _RegisteredInteractionsOnOffers;
    }

private:
    bool _DefaultState = false;  ///< Until the player or an invitation switches it.
    LocalizedString _Name;
    LocalizedString _Description;
    int _FirstDisplayDelay = 0;             ///< Interactions before the first invitation.
    int _PostRejectionCumulativeDelay = 2;  ///< Further interactions for each earlier invitation.
    std::vector<Ref<ALocalNotificationPreset>> _NotificationPresets;
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> _RegisteredInteractionsOnOffers;
};

/// Every group, in order.
class NotificationGroupTranslator final
    : public ADefinitionsTranslator<NotificationGroupDefinition, NotificationGroupTranslator> {
    REFLECTED(NotificationGroupTranslator);
};

/// The invitation's context.
class EnableNotificationsContext final : public Object {
public:
    explicit EnableNotificationsContext(Ref<NotificationGroupDefinition> group) : NotificationGroup(std::move(group)) {}
    Ref<NotificationGroupDefinition> NotificationGroup;
};

/// How the invitation ended.
class EnableNotificationsReturnData final : public Object {
public:
    EnableNotificationsReturnData(Ref<NotificationGroupDefinition> group, bool result)
        : NotificationGroup(std::move(group)), Result(result) {}
    Ref<NotificationGroupDefinition> NotificationGroup;
    bool Result = false;  ///< The player switched the group on.
};

/// The player answered an invitation: 1 accepted, 0 declined.
struct NotificationPopUpResult {
    int Result = 0;
    std::string NotificationId;
};

/// Keeps the groups' switches and sets their presets active to match; counts the interactions of groups that are off
/// and invites the player to switch one on.
class NotificationGroupsManager final : public ALoadableServiceManager<NotificationGroupsManager> {
    REFLECTED(NotificationGroupsManager);

public:
    /// Takes effect at the next scheduling pass.
    void SetNotificationGroupState(const NotificationGroupDefinition& group, bool state);
    bool IsNotificationGroupEnabled(const std::string& id) const;
    void TrackNotificationGroupInteraction(Ref<NotificationGroupDefinition> group);
    Task<> EnableNotifications(Ref<NotificationGroupDefinition> group, CancellationToken token);
    /// Each purchase of an offer that a group registered counts as an interaction with that group.
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// Switches the group on when the player agreed, and reports the answer.
    void OnRequestPermissionWindowClosed(WindowReturnData returnData);
    /// Sets each group's presets active by its stored state, or stores its default, and follows the purchases.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The loader's, the window service and the offer service.
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    void OnDestroy() override;

private:
    Korrin::NotificationsSO* Data() const;

    Ref<NotificationsDataVariable> _NotificationsDataVariable;
    Ref<WindowDefinition> _EnableNotificationsWindowDefinition;
    std::vector<Ref<WindowDefinition>> _PriorityDisplayWindows;

    Weak<OfferManager> _offers;
    CancellationSource _flow;
};

/// Reports the answers to the invitations.
class NotificationGroupAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(NotificationGroupAnalyticsModule);

public:
    static constexpr std::string_view EVENT_INTRO_WATCHED = "notification_popup_result";
    static constexpr std::string_view PARAM_RESULT = "result";
    static constexpr std::string_view PARAM_ID = "id";

    void RegisterListeners() override;

private:
    void OnPopUpResult(const NotificationPopUpResult& event);
};

}  // namespace Entities
