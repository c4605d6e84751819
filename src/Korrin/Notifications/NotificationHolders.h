#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"

// A badge says that something waits for the player. A feature sets the count of a holder, holders add up in a tree, and
// a NotificationIconDisplay shows one holder's total. Counts are not saved: features set them again at every start.

namespace Engine {
class ContentCheck;
}

namespace Korrin {

class INotificationHolder : public virtual Object {
public:
    /// With those of every holder below.
    virtual int TotalNotificationsCount() const { return _ownCount; }
    virtual int TotalUnseenCount() const { return _ownUnseenCount; }

    int OwnNotificationsCount() const { return _ownCount; }
    virtual void SetOwnNotificationsCount(int count) = 0;
    bool OwnNotificationEnabled() const { return _ownCount > 0; }
    void SetOwnNotificationEnabled(bool enabled) { SetOwnNotificationsCount(enabled ? 1 : 0); }
    /// Real seconds since the start at which the own count last rose.
    float OwnEnabledTimestamp() const { return _ownEnabledTimestamp; }
    int OwnUnseenCount() const { return _ownUnseenCount; }
    virtual void SetOwnUnseenCount(int count) { _ownUnseenCount = count; }

    Signal<> StateUpdatedSignal;

protected:
    /// True when the count rose; `stampFirst` takes the time of a rise here, before anybody hears of it.
    bool StoreOwnCount(int count, bool stampFirst = true);
    /// The time of a rise: real seconds since the application started.
    void StampOwnEnabled();

    int _ownCount = 0;
    int _ownUnseenCount = 0;

private:
    float _ownEnabledTimestamp = 0;
};

/// A holder that every scene shares. A rise makes the unseen count the new count, and only a drop to 0 lowers it.
class GlobalNotificationHolder final : public EnhancedDataAsset, public INotificationHolder {
    REFLECTED(GlobalNotificationHolder);

public:
    int TotalNotificationsCount() const override;
    int TotalUnseenCount() const override;
    void SetOwnNotificationsCount(int count) override;
    void SetOwnUnseenCount(int count) override;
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
    int Total(int own, int (INotificationHolder::*totalOf)() const) const;
    bool Reaches(const GlobalNotificationHolder& holder, int depth) const;
    void CheckForCycle(ContentCheck& check) const;

    std::vector<Ref<GlobalNotificationHolder>> _GlobalChildHolders;

    std::vector<Weak<INotificationHolder>> _dynamicChildHolders;
};

/// A holder for one object of a scene. Only explicit writes change its unseen count.
class DynamicNotificationHolder final : public Component, public INotificationHolder {
    REFLECTED(DynamicNotificationHolder);

public:
    void SetOwnNotificationsCount(int count) override;

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<GlobalNotificationHolder> _GlobalParentHolder;
};

}  // namespace Korrin
