#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// How soon a change must reach the disk, in rising urgency.
enum class DirtyFlag {
    NoChange,
    Manual,              ///< Only when somebody saves the storage; not on pause or quit.
    OnApplicationPause,  ///< Also on quit and on a soft reboot.
    WithinOneSecond,
    OnEndOfFrame,
    Immediate,  ///< Inside the call, which waits for the disk.
};

/// Saved state. Its flag only rises, until a write clears it.
class IDirtyFlag : public virtual Object {
public:
    virtual void SetDirty(DirtyFlag flag) = 0;
    virtual void ClearDirty() = 0;
    virtual DirtyFlag DirtyFlagValue() const = 0;
    bool IsDirty() const { return DirtyFlagValue() != DirtyFlag::NoChange; }
};

/// Keeps a flag, and tells when it rises or is cleared.
class ADirtyFlagOwner : public virtual IDirtyFlag {
public:
    void SetDirty(DirtyFlag flag) override {
        if (flag > _dirtyFlag) ChangeFlag(flag);
    }
    void ClearDirty() override {
        if (IsDirty()) ChangeFlag(DirtyFlag::NoChange);
    }
    DirtyFlag DirtyFlagValue() const override { return _dirtyFlag; }
    /// Assigns the flag without telling anybody: whoever listens keeps what it was told last.
    void SetDirtyFlagValue(DirtyFlag flag) { _dirtyFlag = flag; }

    /// Given the owner and its previous flag.
    using DirtyChangeEventDelegate = Action<IDirtyFlag&, DirtyFlag>;
    void AddDirtyFlagChangeListener(const DirtyChangeEventDelegate& listener) { OnDirtyChangeEvent.Add(listener); }
    void RemoveDirtyFlagChangeListener(const DirtyChangeEventDelegate& listener) {
        OnDirtyChangeEvent.Remove(listener);
    }

    ListenerList<IDirtyFlag&, DirtyFlag> OnDirtyChangeEvent;

private:
    void ChangeFlag(DirtyFlag flag) { OnDirtyChangeEvent(*this, std::exchange(_dirtyFlag, flag)); }

    DirtyFlag _dirtyFlag = DirtyFlag::NoChange;
};

}  // namespace Korrin
