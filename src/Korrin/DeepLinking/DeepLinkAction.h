#pragma once

#include <functional>

#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/DeepLinking/DeepLinkData.h"

namespace Korrin {

class WindowDefinition;

inline namespace DeepLinking {

/// What a link sets going.
class IDeepLinkAction : public virtual Object {
public:
    virtual Task<> Execute(DeepLinkData data) = 0;
};

/// An action that a feature registers while it runs.
class IDynamicDeepLinkAction : public virtual IDeepLinkAction {
public:
    /// Whether it is forgotten as soon as its first run starts.
    virtual bool RemoveAfterExecution() const = 0;
};

using DeepLinkTaskDelegate = std::function<Task<>(DeepLinkData)>;

/// A dynamic action made of a function.
class DynamicDeepLinkAction final : public IDynamicDeepLinkAction {
public:
    DynamicDeepLinkAction(bool removeAfterExecution, DeepLinkTaskDelegate task)
        : _removeAfterExecution(removeAfterExecution), _task(std::move(task)) {}

    bool RemoveAfterExecution() const override { return _removeAfterExecution; }
    Task<> Execute(DeepLinkData data) override;

private:
    bool _removeAfterExecution;
    DeepLinkTaskDelegate _task;
};

/// One step of an authored action. It reads what it needs from the link; failing ends the action.
class ADeepLinkSubAction : public virtual Object {
    REFLECTED(ADeepLinkSubAction);

public:
    virtual Task<> Execute(DeepLinkData data) = 0;
};

/// Brings the game into the state that an action needs first.
class AAppStatePreparer : public virtual Object {
    REFLECTED(AAppStatePreparer);

public:
    /// False cancels the action.
    virtual Task<bool> TryPrepareState() = 0;
};

/// Preparers that run in turn; the first that answers false stops the rest.
class AppStatePrepareSetup final : public Asset {
    REFLECTED(AppStatePrepareSetup);

public:
    Task<bool> TryPrepareState();
    /// For trying a setup out by hand: prepares, then opens the window on the root.
    void Test(Ref<WindowDefinition> window);

private:
    Task<> RunTest(Ref<WindowDefinition> window);

    std::vector<Ref<AAppStatePreparer>> _Preparers;
};

/// An authored action: `act` is its UniqueID. It prepares the game, then runs its steps one after another.
class DeepLinkAction final : public AUniqueDefinition, public IDeepLinkAction {
    REFLECTED(DeepLinkAction);

public:
    Task<> Execute(DeepLinkData data) override;

private:
    Ref<AppStatePrepareSetup> _PrepareSetup;
    std::vector<Ref<ADeepLinkSubAction>> _Segments;
};

/// Every authored action.
class DeepLinkActionsProvider final : public ADefinitionsProvider<DeepLinkAction, DeepLinkActionsProvider> {
    REFLECTED(DeepLinkActionsProvider);
};

}  // namespace DeepLinking
}  // namespace Korrin
