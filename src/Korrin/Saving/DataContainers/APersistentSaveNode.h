#pragma once

#include "Korrin/Saving/DataContainers/APersistentVariableSaveObjectDirty.h"

namespace Korrin {

/// A saved object below a root. Its flag climbs through its parents to the root's variable; a node that has not been
/// registered reports to nobody, and its changes are saved only along with somebody else's.
class IPersistentSaveNode : public virtual Object {
public:
    virtual void AddDirtyFlagChangeListener(const Action<DirtyFlag>& listener) = 0;
    virtual void RemoveDirtyFlagChangeListener(const Action<DirtyFlag>& listener) = 0;
    virtual void SetDirty(DirtyFlag flag) = 0;
    /// A node with children registers and unregisters them in these.
    virtual void OnRegistered() = 0;
    virtual void OnUnregistered() = 0;
};

/// What roots and nodes do with their children. Missing nodes are passed over.
class APersistentSaveParent : public virtual Object {
public:
    /// Registering twice subscribes once, and calls OnRegistered again.
    void RegisterNode(const Ref<IPersistentSaveNode>& node);
    void UnregisterNode(const Ref<IPersistentSaveNode>& node);

    /// For a map, pass its `Values()`.
    template <class Nodes>
    void RegisterNodes(const Nodes& nodes) {
        for (const auto& node : nodes) RegisterNode(node);
    }
    template <class Nodes>
    void UnregisterNodes(const Nodes& nodes) {
        for (const auto& node : nodes) UnregisterNode(node);
    }

private:
    virtual void OnChildDirty(DirtyFlag flag) = 0;
};

/// The base of the objects below a save root.
class APersistentSaveNode : public virtual IPersistentSaveNode, public APersistentSaveParent {
    REFLECTED(APersistentSaveNode);

public:
    void AddDirtyFlagChangeListener(const Action<DirtyFlag>& listener) override { OnDirtyChangeEvent.Add(listener); }
    void RemoveDirtyFlagChangeListener(const Action<DirtyFlag>& listener) override {
        OnDirtyChangeEvent.Remove(listener);
    }
    /// Passes the flag to the parent at once; without one, nobody hears it.
    void SetDirty(DirtyFlag flag) override { OnDirtyChangeEvent(flag); }
    void OnRegistered() override {}
    void OnUnregistered() override {}
    virtual void Dispose() { OnDirtyChangeEvent.Clear(); }

protected:
    /// The parent's listener, normally exactly one.
    ListenerList<DirtyFlag> OnDirtyChangeEvent;

private:
    void OnChildDirty(DirtyFlag flag) final { SetDirty(flag); }
};

/// The top of a tree of saved objects, held by an APersistentTreeVariable.
class APersistentSaveRoot : public APersistentVariableSaveObjectDirty, public APersistentSaveParent {
public:
    /// After every load: register the top nodes here.
    virtual void Initialize() {}

protected:
    void ReportPopPastZero() const override;

private:
    void OnChildDirty(DirtyFlag flag) final { SetDirty(flag); }
};

}  // namespace Korrin
