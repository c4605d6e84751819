/*
 * Writes the calls it receives to a journal, as JSON lines that hold the call's name and its
 * details. Events, purchases and revenue are dropped while tracking is stopped; the switches and
 * resolved links are written regardless. A steered link goes from Steer through Resolve to
 * Deliver, which waits a frame, writes its line and then tells the listeners.
 */
#include "App/StandIns/LocalAttribution.h"

#include "App/StandIns/StandInFile.h"
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Engine;
using namespace Korrin;

namespace {

constexpr StandInFile JOURNAL{LocalAttribution::FILE_NAME, "local attribution's"};

}  // namespace

void LocalAttribution::Install() {
    IAttributionSdk::Installed() = New<LocalAttribution>();
}

void LocalAttribution::Write(std::string_view call, Json details) {
    Json line = Json::MakeObject();
    line.Set("call", call);
    // Only null leaves "with" out: stopping tracking writes just the call's name, while a limit of
    // false is a value and is written as "with": false.
    if (!details.IsNull()) line.Set("with", std::move(details));
    JOURNAL.Append(line);
}

void LocalAttribution::SetLimitDataSharing(bool limit) {
    Write("limitDataSharing", limit);
}

void LocalAttribution::StopAllTracking() {
    // The flag gates the event and revenue methods, not Write, so the line for the stop itself
    // still gets through.
    _tracking = false;
    Write("stopTracking", Json());
}

void LocalAttribution::ResumeAllTracking() {
    _tracking = true;
    Write("resumeTracking", Json());
}

void LocalAttribution::Initialize() {
    _initialized = true;
    Write("initialize", Json());
}

void LocalAttribution::Event(const std::string& name, const Json& attributes) {
    if (!_tracking) return;
    Json details = Json::MakeObject();
    details.Set("name", name);
    // An event without attributes has only its name in the details, not a null entry.
    if (!attributes.IsNull()) details.Set("attributes", attributes);
    Write("event", std::move(details));
}

void LocalAttribution::EventWithArguments(const std::string& name, const Json& arguments) {
    if (!_tracking) return;
    Json details = Json::MakeObject();
    details.Set("name", name);
    details.Set("arguments", arguments);
    Write("event", std::move(details));
}

void LocalAttribution::InAppPurchase(const std::string& productId, const Json& attributes, bool restored) {
    if (!_tracking) return;
    Json details = Json::MakeObject();
    details.Set("product", productId);
    details.Set("attributes", attributes);
    details.Set("restored", restored);
    Write("inAppPurchase", std::move(details));
}

void LocalAttribution::CustomRevenue(const std::string& eventName, const std::string& currencyCode, double amount) {
    if (!_tracking) return;
    Json details = Json::MakeObject();
    details.Set("name", eventName);
    details.Set("currency", currencyCode);
    details.Set("amount", amount);
    Write("customRevenue", std::move(details));
}

void LocalAttribution::AdRevenue(const AttributionAdRevenue& revenue) {
    if (!_tracking) return;
    Json details = Json::MakeObject();
    details.Set("platform", revenue.MediationPlatform);
    details.Set("currency", revenue.Currency);
    details.Set("revenue", revenue.Revenue);
    details.Set("adType", revenue.AdType);
    details.Set("placementId", revenue.PlacementId);
    details.Set("adUnitId", revenue.AdUnitId);
    details.Set("network", revenue.NetworkName);
    Write("adRevenue", std::move(details));
}

void LocalAttribution::Resolve(AttributionLink link) {
    // The task is not awaited, so the caller carries on before the listeners hear of the link.
    Deliver(std::move(link));
}

Task<> LocalAttribution::Deliver(AttributionLink link) {
    co_await NextFrame();
    Json details = Json::MakeObject();
    details.Set("link", link.Link);
    details.Set("deferred", link.Deferred);
    // Written before the dispatch, so the link stands in the journal ahead of any calls that
    // listeners make in answer to it.
    Write("linkResolved", std::move(details));
    LinkResolved.Dispatch(link);
}

void LocalAttribution::Steer(const std::vector<std::string>& words, Json& answer) {
    // The count is tested first, which keeps the reads of words[0] and words[2] within the list. A
    // third word other than "deferred" is refused, so further down the count alone tells whether
    // the link is deferred.
    if (words.size() < 2 || words.size() > 3 || words[0] != "link" || (words.size() == 3 && words[2] != "deferred"))
        throw Exception("expected: service attribution link URL [deferred]");
    const auto attribution = Cast<LocalAttribution>(IAttributionSdk::Installed().Get());
    if (!attribution) throw Exception("no local attribution service is installed");
    const std::string& url = words[1];
    // The service's links are web links of ours; their query is read as an app link's is.
    const size_t scheme = url.find("://");
    // With either prefix the separator is known to be there, at 5 for https and 4 for http; substr
    // is called only then, and never with npos. It keeps the separator and all that follows, and
    // the app's own scheme goes in front.
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    std::string reason;
    const std::optional<DeepLinkData> parameters =
        web ? DeepLinkUrl::TryParse(std::string(DeepLinkUrl::SCHEME) + url.substr(scheme), &reason)
            : DeepLinkUrl::TryParse(url, &reason);
    answer.Set("link", url);
    answer.Set("resolved", parameters.has_value());
    // A refused link is an answer, not an error: the caller gets "resolved" as false, the reason
    // goes to the log, and nothing is journalled or dispatched.
    if (!parameters) return Log::Warning("[Attribution] Refused the link '{}': {}", url, reason);
    attribution->Resolve({.Link = url, .Deferred = words.size() == 3, .Parameters = *parameters});
}

}  // namespace App
