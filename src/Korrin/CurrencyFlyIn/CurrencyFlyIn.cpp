/*
 * Animates a currency gain as chunks that burst from a point, scatter and fly to a currency
 * display. Attach hooks Launch into the pockets of the global wallet; Launch splits the gain over
 * the chunks, and each frame ages and places them. A chunk that lands applies its share to the
 * displayed value, so every share has to land once, and disabling the component lands the rest
 * early while the currency manager exists.
 */
#include "Korrin/CurrencyFlyIn/CurrencyFlyIn.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencyFlyIn/CurrencyOverlay.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

namespace Korrin {

REFLECT(CurrencyFlyIn, Component) {
    FIELD(_Overlay).Required();
    FIELD(_ChunkTemplate).Required();
    FIELD(_MaxChunks);
    FIELD(_ScatterRadius);
    FIELD(_BurstTime);
    FIELD(_Stagger);
    FIELD(_FlightTime);
}

namespace {

constexpr float LANDING_SCALE = 0.75f;
/// Spreads any number of chunks evenly over a disc.
constexpr float GOLDEN_ANGLE = 137.5f * Math::DEG_TO_RAD;

}  // namespace

void CurrencyFlyIn::OnWake() {
    AGame::AddOnServiceCallback<ICurrencyManager>({this, &CurrencyFlyIn::Attach});
}

void CurrencyFlyIn::Attach(const Weak<ICurrencyManager>& currencies) {
    for (const Ref<CurrencyPocket>& pocket : currencies->GlobalWallet().Pockets()) {
        pocket->AnimatedChangeHandler = {this, &CurrencyFlyIn::Launch};
    }
}

bool CurrencyFlyIn::Launch(CurrencyPocketChangeEntry& gain, std::optional<Vector2> source, float delay) {
    const double total = gain.GetCurrencyChange().ChangeDelta;
    // Refused before anything is split or revealed, so the gain is left untouched.
    if (total <= 0 || !IsActiveAndEnabled()) return false;

    const Ref<ABaseCurrencyDefinition> currency = gain.GetCurrencyPocket()->Definition();
    // One chunk per whole unit up to _MaxChunks, and at least one: a gain of 0.5 still flies.
    const int count = Math::Clamp(Math::FloorToInt(total), 1, std::max(_MaxChunks, 1));
    // The last chunk departs at _BurstTime + (count - 1) * _Stagger, so this time outlasts its
    // landing by one stagger.
    ACurrencyController& target = _Overlay->Reveal(currency, delay + _BurstTime + count * _Stagger + _FlightTime);
    const Vector2 start = source.value_or(Vector2(Screen::Size()) / 2.0f);
    const float radius = _ScatterRadius * Canvas::RootOf(Owner())->ScaleFactor();
    const float turn = Engine::Random::Cosmetic().Range(0.0f, 2 * Math::PI);

    for (int i = 0; i < count; ++i) {
        CurrencyDefinitionDisplay& view = Instantiate(*_ChunkTemplate, &Owner());
        view.SetCurrencyDefinition(currency);
        const float angle = turn + i * GOLDEN_ANGLE;
        // The square root spreads the chunks evenly over the area; a linear radius would crowd
        // them at the centre.
        const Vector2 offset = Vector2(std::cos(angle), std::sin(angle)) * radius * std::sqrt((i + 0.5f) / count);
        // Rounded down from what is left in the gain, so 10 over 4 chunks goes as 2, 2, 3 and 3.
        // The last chunk takes the gain itself, with any fraction.
        const double share = std::floor(gain.GetCurrencyChange().ChangeDelta / (count - i));
        Place(_chunks.emplace_back(
            Chunk{.Share = i + 1 < count ? gain.Split(share) : Ref<CurrencyPocketChangeEntry>(&gain),
                  .View = &view.Owner(),
                  .Target = &target,
                  .Source = start,
                  .Scattered = start + offset,
                  .Age = -delay,
                  .Departure = _BurstTime + i * _Stagger}));
    }
    return true;
}

void CurrencyFlyIn::OnFrameUpdate() {
    if (_chunks.empty()) return;
    for (Chunk& chunk : _chunks) {
        chunk.Age += Time::UnscaledDeltaTime();
        Place(chunk);
    }
    // Landing waits until the loop is over, because it erases chunks and may launch new ones,
    // which would invalidate the loop's iterators.
    LandWhere([this](const Chunk& chunk) { return chunk.Age >= chunk.Departure + _FlightTime; });
}

void CurrencyFlyIn::OnDisable() {
    // Once the manager has gone there is nobody left to tell, and the real values are saved already.
    if (!AGame::TryGetService<ICurrencyManager>()) return;
    LandWhere([](const Chunk&) { return true; });
}

void CurrencyFlyIn::Place(Chunk& chunk) const {
    // Read again on each call, as the target may move; once it is gone or inactive, the last known
    // point stays.
    if (chunk.Target && chunk.Target->IsActiveAndEnabled()) chunk.Destination = chunk.Target->LandingPoint();

    const float burst = Math::InverseLerp(0, _BurstTime, chunk.Age);
    const float flight = Math::InverseLerp(0, _FlightTime, chunk.Age - chunk.Departure);
    const Vector2 resting = glm::mix(chunk.Source, chunk.Scattered, EvaluateEase(Ease::OutCubic, burst));
    // Sideways first and upwards last, which bends the path.
    const Vector2 progress(EvaluateEase(Ease::InOutSine, flight), EvaluateEase(Ease::InCubic, flight));
    chunk.View->SetPosition({glm::mix(resting, chunk.Destination, progress), 0});
    chunk.View->SetLocalScale(Vector3(EvaluateEase(Ease::OutBack, burst) * Math::Lerp(1, LANDING_SCALE, flight)));
}

void CurrencyFlyIn::LandWhere(const std::function<bool(const Chunk&)>& isDue) {
    // One at a time: whoever hears of a landing may launch more, or fail.
    for (auto due = std::ranges::find_if(_chunks, isDue); due != _chunks.end();
         due = std::ranges::find_if(_chunks, isDue)) {
        const Chunk chunk = *due;
        // Copied and erased before any outside call, which could change the list under the
        // iterator. If applying the share then fails, the chunk cannot land twice.
        _chunks.erase(due);
        if (chunk.View) chunk.View->Destroy();
        chunk.Share->ApplyToDisplayValue();
    }
}

}  // namespace Korrin
