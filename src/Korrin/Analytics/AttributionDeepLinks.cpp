#include "Korrin/Analytics/AttributionDeepLinks.h"

#include <map>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Analytics/InstallTracker.h"

namespace Korrin {

REFLECT(AttributionDeepLinkAdapter, ADeepLinkAdapter) {}
REFLECT(InstallTrackerDeepLinkAdapter, ADeepLinkAdapter) {}

void AttributionDeepLinkAdapter::Initialize() {
    const Ref<IAttributionSdk>& sdk = IAttributionSdk::Installed();
    if (!sdk || _listening) return;
    _listening = sdk;
    sdk->LinkResolved.AddListener(this, &AttributionDeepLinkAdapter::OnLinkResolved);
}

void AttributionDeepLinkAdapter::Terminate() {
    if (_listening) _listening->LinkResolved.RemoveListener(this, &AttributionDeepLinkAdapter::OnLinkResolved);
    _listening = nullptr;
}

std::string AttributionDeepLinkAdapter::PrintLinkData(const AttributionLink& link) {
    std::string text = fmt::format("[{}] Deeplink resolved (deferred:{}): {}\nPassthrough:{}", "AttributionDeepLink",
                                   link.Deferred, link.Link, link.Passthrough);
    if (!link.Parameters.empty()) {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : link.Parameters) pairs.push_back(key + " " + value);
        text += "\nParameters:" + fmt::format("{}", fmt::join(pairs, ";"));
    }
    return text;
}

namespace {

using Listener = InstallTrackerDeepLinkingComponent::Listener;

struct State {
    std::map<int, Listener> listeners;
    int nextId = 0;
    std::optional<DeepLinkData> lastLink;
};

State& Shared() {
    static EngineLocal<State> state;
    return *state;
}

}  // namespace

int InstallTrackerDeepLinkingComponent::AddLinkActivated(Listener listener) {
    State& state = Shared();
    const int id = state.nextId++;
    state.listeners.emplace(id, listener);
    if (std::optional<DeepLinkData> waiting = std::exchange(state.lastLink, std::nullopt)) listener(*waiting);
    return id;
}

void InstallTrackerDeepLinkingComponent::RemoveLinkActivated(int id) {
    Shared().listeners.erase(id);
}

void InstallTrackerDeepLinkingComponent::Deliver(DeepLinkData link) {
    Shared().lastLink = std::move(link);
    DispatchLinkActivated();
}

void InstallTrackerDeepLinkingComponent::DispatchLinkActivated() {
    State& state = Shared();
    if (state.listeners.empty() || !state.lastLink) return;
    const DeepLinkData link = *std::exchange(state.lastLink, std::nullopt);
    // A listener may remove itself.
    const std::map<int, Listener> listeners = state.listeners;
    for (const auto& [id, listener] : listeners) listener(link);
}

void InstallTrackerDeepLinkAdapter::Initialize() {
    if (_listener) return;
    _listener = InstallTrackerDeepLinkingComponent::AddLinkActivated(
        [self = Weak<InstallTrackerDeepLinkAdapter>(this)](const DeepLinkData& link) {
            if (self) self->DeepLinkReceived.Dispatch(link);
        });
}

void InstallTrackerDeepLinkAdapter::PopulateDependencies(TypeSet& dependencies) const {
    ADeepLinkAdapter::PopulateDependencies(dependencies);
    dependencies.Add<InstallTrackerManager, InstallTrackerDeepLinkingComponent>();
}

void InstallTrackerDeepLinkAdapter::Terminate() {
    if (_listener) InstallTrackerDeepLinkingComponent::RemoveLinkActivated(*_listener);
    _listener.reset();
}

}  // namespace Korrin
