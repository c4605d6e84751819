#pragma once

#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"

namespace Korrin {

/// The value of a save-object variable: change it, then call SetDirty. Without a variable that does nothing.
class APersistentVariableSaveObjectDirty : public virtual IDirtyFlag {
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
    const Weak<IPersistentDataContainer>& PersistentDataContainer() const { return _container; }
    /// The variable while the object keeps it alive, else while it lives; null without one.
    IPersistentDataContainer* TryGetContainer() const;
    void SetPersistentDataContainer(IPersistentDataContainer* container);

    /// While the count is above 0, the object keeps its variable alive. Both give the new count.
    int PushReferenceCount();
    int PopReferenceCount();
    void ClearReferenceCount() { SetReferenceCount(0); }

    /// Fills a new object, when nothing has been saved.
    virtual void WriteDefaults() {}
    /// Its variable is letting go of it.
    virtual void Dispose();

protected:
    /// A pop with nothing left to pop.
    virtual void ReportPopPastZero() const;

private:
    int SetReferenceCount(int count);

    Weak<IPersistentDataContainer> _container;
    Ref<IPersistentDataContainer> _keptContainer;
    int _referenceCount = 0;
};

using IPersistentVariableSaveObjectDirty = APersistentVariableSaveObjectDirty;

}  // namespace Korrin
