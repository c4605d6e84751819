#pragma once

#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"

namespace Korrin {

/// A save object held by a variable, which it marks dirty itself.
class IPersistentVariableSaveObjectDirty : public virtual IDirtyFlag {
public:
    virtual const Weak<IPersistentDataContainer>& PersistentDataContainer() const = 0;
    virtual void SetPersistentDataContainer(IPersistentDataContainer* container) = 0;
    virtual int PushReferenceCount() = 0;
    virtual int PopReferenceCount() = 0;
    virtual void ClearReferenceCount() = 0;
    virtual void WriteDefaults() = 0;
    virtual void Dispose() = 0;
};

/// The value of a save-object variable: change it, then call SetDirty. Without a variable that does nothing.
class APersistentVariableSaveObjectDirty : public virtual IPersistentVariableSaveObjectDirty {
    REFLECTED(APersistentVariableSaveObjectDirty);

public:
    APersistentVariableSaveObjectDirty() = default;
    /// Keeps its variable alive until the variable takes it, which lets go unless the count is above 0.
    explicit APersistentVariableSaveObjectDirty(IPersistentDataContainer* container)
        : _container(container), _keptContainer(container) {}

    void SetDirty(DirtyFlag flag) override;
    void ClearDirty() override;
    DirtyFlag DirtyFlagValue() const override;

    /// The variable that holds it.
    const Weak<IPersistentDataContainer>& PersistentDataContainer() const override { return _container; }
    /// The variable while the object keeps it alive, else while it lives; null without one.
    IPersistentDataContainer* TryGetContainer() const;
    void SetPersistentDataContainer(IPersistentDataContainer* container) override;

    /// While the count is above 0, the object keeps its variable alive. Both give the new count.
    int PushReferenceCount() override;
    int PopReferenceCount() override;
    void ClearReferenceCount() override { SetReferenceCount(0); }

    /// Fills a new object, when nothing has been saved.
    void WriteDefaults() override {}
    /// Its variable is letting go of it.
    void Dispose() override;

protected:
    /// A pop with nothing left to pop.
    virtual void ReportPopPastZero() const;

private:
    int SetReferenceCount(int count);

    Weak<IPersistentDataContainer> _container;
    Ref<IPersistentDataContainer> _keptContainer;
    int _referenceCount = 0;
};

}  // namespace Korrin
