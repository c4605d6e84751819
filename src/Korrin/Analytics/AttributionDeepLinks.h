#pragma once

#include <functional>
#include <optional>

#include "Korrin/Analytics/Attribution.h"
#include "Korrin/DeepLinking/DeepLinkAdapters.h"

namespace Korrin {

/// The links that the attribution service resolves, deferred ones too. Only their parameters go on.
class AttributionDeepLinkAdapter final : public ADeepLinkAdapter {
    REFLECTED(AttributionDeepLinkAdapter);

public:
    void Initialize() override;
    void Terminate() override;
    std::string GetDisplayName() const override { return "Attribution Deep Link"; }

    void OnLinkResolved(const AttributionLink& link) { DeepLinkReceived.Dispatch(link.Parameters); }
    /// For reading in a log.
    static std::string PrintLinkData(const AttributionLink& link);

private:
    Weak<IAttributionSdk> _listening;
};

/// The install tracker's links.
class InstallTrackerDeepLinkAdapter final : public ADeepLinkAdapter {
    REFLECTED(InstallTrackerDeepLinkAdapter);

public:
    void Initialize() override;
    void Terminate() override;
    std::string GetDisplayName() const override { return "Install Tracker Deep Link"; }
    /// The install tracker's wrapper and its delivery point for links.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    std::optional<int> _listener;
};

}  // namespace Korrin
