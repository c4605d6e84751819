#pragma once

#include "Korrin/Core/Handlers.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class WindowDefinition;

/// Decides whether the device can reach the internet, by asking a few addresses for their headers. When the game
/// requires a connection, loading waits for one behind the error window, and coming back from the background asks
/// again.
class NetworkConnectivityManager final : public ALoadableServiceManager<NetworkConnectivityManager>,
                                         public IApplicationPauseHandler {
    REFLECTED(NetworkConnectivityManager);

public:
    /// Passes over the address list in one check.
    static constexpr int MAX_AUTOMATIC_CHECK_ATTEMPTS = 3;
    /// Between two passes, and between two checks when no error window can be shown; unscaled.
    static constexpr double PASS_PAUSE_SECONDS = 1;
    static constexpr double WITHOUT_WINDOW_PAUSE_SECONDS = 3;

    /// The verdict of the last probe that reached a result.
    bool IsConnected() const { return _isConnected; }
    void SetIsConnected(bool connected) { _isConnected = connected; }

    /// True as soon as one address answers.
    Task<bool> CheckConnection();
    Task<bool> SendCheckConnectionRequest(std::string url);
    /// Returns once a check has succeeded.
    Task<> RequireConnection();
    /// Completes when the error window has closed, or after a pause when there is none to show.
    Task<> OpenErrorWindow();
    /// For callers that met a network failure: checks again when a connection is required.
    void ReportConnectionProblem();

    void OnAppPause(bool paused) override;
    /// One check, or, when a connection is required, checks until one succeeds.
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    bool _RequireConnection = true;
    /// A search engine, the backend's console and our own site: any of them answers when the device is online.
    std::vector<std::string> _UrlsToCheckConnectionTo{"https://www.google.com/", "https://dashboard.lanternkeep.com/",
                                                      "https://lanternkeep.com/app-ads.txt"};
    Ref<WindowDefinition> _ErrorWindowDefinition;

    bool _isConnected = false;
    bool _loggedMissingWindow = false;
};

}  // namespace Korrin
