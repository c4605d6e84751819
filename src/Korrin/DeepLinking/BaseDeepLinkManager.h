#pragma once

#include "Korrin/DeepLinking/DeepLinkAction.h"
#include "Korrin/DeepLinking/DeepLinkAdapters.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
inline namespace DeepLinking {

/// Hears every link source and runs the action that a link's "act" names: an authored one first, else one that a
/// feature registered. Actions are started, not awaited, so two links run side by side.
/// Reach it as `AGame::Service<BaseDeepLinkManager>()`.
class BaseDeepLinkManager : public ALoadableServiceManager<BaseDeepLinkManager> {
    REFLECTED(BaseDeepLinkManager);

public:
    static constexpr std::string_view ACTION_ID_KEY = "act";

    /// False, with a warning, when an authored action or another dynamic one has that id.
    bool RegisterDynamicAction(const std::string& id, Ref<IDynamicDeepLinkAction> action);
    void UnregisterDynamicAction(const std::string& id) { _dynamicActions.erase(id); }

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

    /// Null stands for a source that gave no parameters at all, which is logged; an empty map is a link without an
    /// action.
    virtual void OnDeepLinkReceived(const DeepLinkData* data);
    virtual void TryExecuteAction(const Ref<IDeepLinkAction>& action, const DeepLinkData& data);

private:
    void OnAdapterLink(const DeepLinkData& data) { OnDeepLinkReceived(&data); }

    std::vector<Ref<ADeepLinkAdapter>> _Adapters;
    OrderedMap<std::string, Ref<IDynamicDeepLinkAction>> _dynamicActions;
};

}  // namespace DeepLinking
}  // namespace Korrin
