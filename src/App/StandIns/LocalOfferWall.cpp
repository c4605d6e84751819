/*
 * Plays an offer wall whose balances and waiting message live in a JSON file, while the connection
 * and the display state live in the object. Calls return at once and coroutines answer through
 * signals on a later frame. A placement is requested, becomes ready in AnswerRequest and spends
 * that readiness in Show, which puts up an overlay and waits until it is gone. The overlay's
 * buttons pay credits straight into the file. The coroutines wait on the token of the current run,
 * which Connect restarts.
 */
#include "App/StandIns/LocalOfferWall.h"

#include "App/StandIns/StandInFile.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Format/Strings.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"

namespace App {

using namespace Korrin;

namespace {

/// The user of a wall that was never told who plays.
constexpr std::string_view ANONYMOUS = "anonymous";
constexpr StandInFile STATE_FILE{LocalOfferWall::FILE_NAME, "local offer wall's"};
constexpr std::string_view MESSAGE_PLACEMENT = "OfferwallMessage";

}  // namespace

/// One page of the wall. The message page has nothing to say unless the wall's server has a message for the player.
class LocalOfferWallPlacement final : public IOfferWallPlacement {
public:
    LocalOfferWallPlacement(LocalOfferWall& wall, std::string name) : _wall(&wall), _name(std::move(name)) {}

    const std::string& Name() const override { return _name; }
    void RequestContent() override {
        // The weak pointer does not keep the wall alive, so a placement that outlasts its wall
        // does nothing here.
        if (_wall) _wall->AnswerRequest(this);
    }
    bool IsContentReady() const override { return _ready; }
    void ShowContent() override {
        if (_wall && _ready) _wall->Show(this);
    }
    bool IsMessage() const { return _name == MESSAGE_PLACEMENT; }

    bool _ready = false;

private:
    Weak<LocalOfferWall> _wall;
    std::string _name;
};

/// A task of the wall that pays credits when the player completes it.
struct LocalOffer {
    REFLECTED_STRUCT(LocalOffer);

    Weak<Button> Complete;
    int Credits = 0;
};

/// The wall on the screen. It is over when it has destroyed itself.
class LocalOfferWallOverlay final : public Component {
    REFLECTED(LocalOfferWallOverlay);

private:
    void OnWake() override {
        // Destroying the owner is also what ends the wait in Show, which then dispatches
        // ContentDismissed.
        _Close->ClickedSignal.AddListener(this, [this] { Owner().Destroy(); });
        for (const LocalOffer& offer : _Offers) {
            if (!offer.Complete) continue;
            offer.Complete->ClickedSignal.AddListener(this, [credits = offer.Credits, button = offer.Complete] {
                if (LocalOfferWall* wall = LocalOfferWall::Current()) wall->Earn(credits);
                // Disabled after its first click, so an offer pays once for each time the wall is
                // opened.
                button->SetInteractable(false);
            });
        }
    }
    void OnEnable() override { Input::SetKeysTaken(true); }
    void OnDisable() override { Input::SetKeysTaken(false); }

    Weak<Button> _Close;
    std::vector<LocalOffer> _Offers;
};

REFLECT_STRUCT(LocalOffer) {
    FIELD(Complete).Required();
    FIELD(Credits);
}

REFLECT(LocalOfferWallOverlay, Component) {
    FIELD(_Close).Required();
    FIELD(_Offers);
}

void LocalOfferWall::Install() {
    IOfferWallSdk::Installed() = New<LocalOfferWall>();
}

LocalOfferWall* LocalOfferWall::Current() {
    return Cast<LocalOfferWall>(IOfferWallSdk::Installed().Get());
}

// A user with no entry, or with one that is not an integer, has 0. An empty user id shares the
// ANONYMOUS entry.
int32_t LocalOfferWall::Balance() const {
    const Json file = STATE_FILE.Read();
    const Json* balances = file.Find("balances");
    const Json* mine =
        balances && balances->IsObject() ? balances->Find(_userId.empty() ? ANONYMOUS : _userId) : nullptr;
    return mine && mine->IsInteger() ? mine->AsInt() : 0;
}

// Changes one entry of the file as read, so other users' balances and the message flag survive.
// With 30 stored, Earn(20) writes 50. No signal is sent: the game learns the new sum when it
// requests the balance.
void LocalOfferWall::Earn(int32_t credits) {
    Json file = STATE_FILE.Read();
    Json balances = file.Find("balances") && file["balances"].IsObject() ? file["balances"] : Json::MakeObject();
    balances.Set(_userId.empty() ? ANONYMOUS : _userId, Balance() + credits);
    file.Set("balances", std::move(balances));
    STATE_FILE.Write(file);
}

void LocalOfferWall::Connect(const std::string&, const std::string& userId) {
    // The game connects again after a soft reboot.
    _run.Restart({});
    _connected = false;
    // A Show cut off by the restart does not reach its own reset of this flag.
    _showing = false;
    _waitingMessage = nullptr;
    // An empty id keeps the user set earlier, whereas SetUserId takes an empty one as given and so
    // switches to the ANONYMOUS balance.
    if (!userId.empty()) _userId = userId;
    AnswerConnect();
}

void LocalOfferWall::SetUserId(const std::string& userId) {
    _userId = userId;
    AnswerUserId();
}

Task<> LocalOfferWall::AnswerUserId() {
    co_await NextFrame(_run.Token());
    UserIdSet.Dispatch();
}

Task<> LocalOfferWall::AnswerConnect() {
    co_await NextFrame(_run.Token());
    // Set before the signal, so listeners already find IsConnected true.
    _connected = true;
    ConnectSucceeded.Dispatch();
}

Ref<IOfferWallPlacement> LocalOfferWall::CreatePlacement(const std::string& name) {
    return New<LocalOfferWallPlacement>(*this, name);
}

bool LocalOfferWall::HasMessage() const {
    const Json file = STATE_FILE.Read();
    const Json* message = file.Find("message");
    return message && message->IsBool() && message->AsBool();
}

void LocalOfferWall::SetMessage(bool waiting) {
    Json file = STATE_FILE.Read();
    file.Set("message", waiting);
    STATE_FILE.Write(file);
}

Task<> LocalOfferWall::AnswerRequest(Ref<LocalOfferWallPlacement> placement) {
    co_await NextFrame(_run.Token());
    if (placement->IsMessage() && !HasMessage()) {
        // Asked again once a message arrives.
        _waitingMessage = placement;
        co_return;
    }
    // Must come before the signals: a listener may call ShowContent at once, and that does nothing
    // unless the placement is ready.
    placement->_ready = true;
    RequestSucceeded.Dispatch(*placement);
    ContentReady.Dispatch(*placement);
}

Task<> LocalOfferWall::Show(Ref<LocalOfferWallPlacement> placement) {
    // One token serves both waits, which ties the whole showing to the run in which it began.
    const CancellationToken token = _run.Token();
    // Spent before the first wait, so a second ShowContent has no effect until the content has
    // been requested again.
    placement->_ready = false;
    _showing = true;
    // A message is said once.
    if (placement->IsMessage()) SetMessage(false);
    co_await NextFrame(token);
    const Ref<Component> overlay =
        &Instantiate(*Assets::Load<LocalOfferWallOverlay>(placement->IsMessage() ? MESSAGE : WALL));
    overlay->Owner().MoveToScene(Scene::Persistent());
    ContentShown.Dispatch(*placement);
    // The Ref keeps the component object available for this question after its owner is destroyed.
    // Merely disabling the overlay ends the wait too.
    co_await Until([&overlay] { return !overlay->IsActiveAndEnabled(); }, token);
    _showing = false;
    ContentDismissed.Dispatch(*placement);
}

void LocalOfferWall::RequestBalance() {
    AnswerBalance();
}

Task<> LocalOfferWall::AnswerBalance() {
    co_await NextFrame(_run.Token());
    // Looked up when the answer is due, not when it was asked for, so `fail` also reaches a
    // request made earlier in the same frame.
    if (_failBalances) co_return BalanceFailed.Dispatch("The wall's server cannot be reached");
    BalanceAnswered.Dispatch(std::string(CURRENCY), Balance());
}

Json LocalOfferWall::Describe() const {
    Json state = Json::MakeObject();
    state.Set("connected", _connected);
    state.Set("balance", Balance());
    state.Set("showing", _showing);
    state.Set("failing", _failBalances);
    state.Set("message", HasMessage());
    return state;
}

void LocalOfferWall::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalOfferWall* wall = Current();
    if (!wall) throw Exception("no local offer wall is installed");
    const std::string what = words.empty() ? "" : words[0];
    // Empty unless there are exactly two words and the second parses. `earn`, `earn x` and `earn
    // 0` therefore all end in the exception below.
    const std::optional<int> credits = words.size() == 2 ? Strings::ParseInt(words[1]) : std::nullopt;
    if (what == "earn" && credits && *credits > 0) {
        wall->Earn(*credits);
    } else if (what == "fail" && words.size() == 1) {
        wall->_failBalances = true;
    } else if (what == "ok" && words.size() == 1) {
        wall->_failBalances = false;
    } else if (what == "message" && words.size() == 1) {
        wall->SetMessage(true);
        // The exchange empties the slot, so a waiting placement is answered once for a message.
        // The flag set above is what AnswerRequest looks for a frame later; without it the
        // placement would go back to waiting.
        if (const Weak<LocalOfferWallPlacement> waiting = std::exchange(wall->_waitingMessage, nullptr))
            wall->AnswerRequest(waiting.Get());
    } else {
        throw Exception("expected: service offerwall earn N|fail|ok|message");
    }
    answer.Set("offerwall", wall->Describe());
}

}  // namespace App
