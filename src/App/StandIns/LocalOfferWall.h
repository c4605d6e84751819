#pragma once

#include "Engine/Json/Json.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Adverts/OfferWallNetwork/IOfferWallSdk.h"

namespace App {

class LocalOfferWallPlacement;

/// Stands in for the offer wall's service. Its wall is an overlay of tasks that the player completes with a tap; the
/// wall's server keeps what each user earned in a file beside the saves. It answers on a later frame, never inside the
/// request, and can be told to fail its balance requests.
class LocalOfferWall final : public Korrin::IOfferWallSdk {
public:
    static constexpr std::string_view FILE_NAME = "offerwall.json";
    static constexpr std::string_view WALL = "Ads/OfferWall";
    static constexpr std::string_view MESSAGE = "Ads/OfferWallMessage";
    /// The one currency of the wall.
    static constexpr std::string_view CURRENCY = "credits";

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalOfferWall* Current();
    /// `earn N`, `fail`, `ok`, `message`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

    void Connect(const std::string& appKey, const std::string& userId) override;
    bool IsConnected() const override { return _connected; }
    void SetUserId(const std::string& userId) override;
    void SetAdvertisingIdOptOut(bool) override {}
    void SetPrivacy(std::optional<bool>, std::optional<bool>, std::optional<bool>) override {}
    void ReportPurchase(const std::string&, double) override {}
    void RequestBalance() override;
    Engine::Ref<Korrin::IOfferWallPlacement> CreatePlacement(const std::string& name) override;

    /// What the current user has earned on the wall, in all.
    int32_t Balance() const;
    /// As the wall's server does when the player completes a task.
    void Earn(int32_t credits);
    bool IsShowing() const { return _showing; }
    /// Whether the wall's server has a message for the player, which its message page says once.
    bool HasMessage() const;
    void SetMessage(bool waiting);
    Engine::Json Describe() const;

private:
    friend class LocalOfferWallPlacement;

    Engine::Task<> AnswerConnect();
    Engine::Task<> AnswerUserId();
    Engine::Task<> AnswerBalance();
    Engine::Task<> AnswerRequest(Engine::Ref<LocalOfferWallPlacement> placement);
    Engine::Task<> Show(Engine::Ref<LocalOfferWallPlacement> placement);

    std::string _userId;
    bool _connected = false;
    bool _failBalances = false;
    bool _showing = false;
    Engine::Weak<LocalOfferWallPlacement> _waitingMessage;  ///< Asked for while there was no message.
    Engine::CancellationSource _run;
};

}  // namespace App
