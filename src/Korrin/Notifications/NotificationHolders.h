#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"

// A badge says that something waits for the player. A feature sets the count of a holder, holders add up in a tree, and
// a NotificationIconDisplay shows one holder's total. Counts are not saved: features set them again at every start.

namespace Engine {
class ContentCheck;
}

namespace Korrin {

/// A count of what waits for the player, with those of the holders below it.
class INotificationHolder : public virtual Object {
public:
    Signal<> StateUpdatedSignal;
    /// With those of every holder below.
    virtual int TotalNotificationsCount() const = 0;
    virtual int OwnNotificationsCount() const = 0;
    virtual void SetOwnNotificationsCount(int count) = 0;
    /// Whether the own count is above 0; setting it makes the count 1 or 0.
    virtual bool OwnNotificationEnabled() const = 0;
    virtual void SetOwnNotificationEnabled(bool enabled) = 0;
    /// Real seconds since the start at which the own count last rose.
    virtual float OwnEnabledTimestamp() const = 0;
    virtual int OwnUnseenCount() const = 0;
    virtual void SetOwnUnseenCount(int count) = 0;
    virtual int TotalUnseenCount() const = 0;
};

/// A holder that every scene shares. A rise makes the unseen count the new count, and only a drop to 0 lowers it.
class GlobalNotificationHolder final : public EnhancedDataAsset, public INotificationHolder {
    REFLECTED(GlobalNotificationHolder);

public:
    int TotalNotificationsCount() const override;
    int OwnNotificationsCount() const override { return _ownCount; }
    void SetOwnNotificationsCount(int count) override;
    bool OwnNotificationEnabled() const override { return _ownCount > 0; }
    void SetOwnNotificationEnabled(bool enabled) override { SetOwnNotificationsCount(enabled ? 1 : 0); }
    float OwnEnabledTimestamp() const override { return _ownEnabledTimestamp; }
    int OwnUnseenCount() const override { return _ownUnseenCount; }
    void SetOwnUnseenCount(int count) override;
    int TotalUnseenCount() const override;
    bool OwnUnseenEnabled() const { return _ownUnseenCount > 0; }
    void SetOwnUnseenEnabled(bool enabled) { SetOwnUnseenCount(enabled ? 1 : 0); }

    /// Makes the changes of its children its own. NotificationIconsManager calls it.
    void Initialize();
    bool HasGlobalChildren() const { return !_GlobalChildHolders.empty(); }
    void AddDynamicHolder(INotificationHolder& holder);
    void RemoveDynamicHolder(INotificationHolder& holder);

    bool IsObserved = false;  ///< While set, the unseen count cannot rise.

private:
    void PlayModeEnded() override;
    void OnChildUpdated() { StateUpdatedSignal.Dispatch(); }
    using Count = int (INotificationHolder::*)() const;
    int Total(int own, Count globalChild, Count dynamicChild) const;
    bool Reaches(const GlobalNotificationHolder& holder, int depth) const;
    void CheckForCycle(ContentCheck& check) const;

    std::vector<Ref<GlobalNotificationHolder>> _GlobalChildHolders;

    std::vector<Weak<INotificationHolder>> _dynamicChildHolders;
    int _ownCount = 0;
    int _ownUnseenCount = 0;
    float _ownEnabledTimestamp = 0;
};

/// A holder for one object of a scene. Only explicit writes change its unseen count.
class DynamicNotificationHolder final : public Component, public INotificationHolder {
    REFLECTED(DynamicNotificationHolder);

public:
    int TotalNotificationsCount() const override { return _ownCount; }
    int OwnNotificationsCount() const override { return _ownCount; }
    void SetOwnNotificationsCount(int count) override;
    bool OwnNotificationEnabled() const override { return _ownCount > 0; }
    void SetOwnNotificationEnabled(bool enabled) override { SetOwnNotificationsCount(enabled ? 1 : 0); }
    float OwnEnabledTimestamp() const override { return _ownEnabledTimestamp; }
    int OwnUnseenCount() const override { return _ownUnseenCount; }
    /// Dispatches nothing.
    void SetOwnUnseenCount(int count) override { _ownUnseenCount = count; }
    int TotalUnseenCount() const override { return _ownUnseenCount; }

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<GlobalNotificationHolder> _GlobalParentHolder;
    int _ownCount = 0;
    float _ownEnabledTimestamp = 0;
    int _ownUnseenCount = 0;
};

}  // namespace Korrin
