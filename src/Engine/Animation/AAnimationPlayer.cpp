#include "Engine/Animation/AAnimationPlayer.h"

#include <cmath>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/ViewVolume.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(AAnimationPlayer, Component) {
    FIELD(Speed);
    FIELD(Unscaled);
    FIELD(Culling);
    FIELD(CullingCenter);
    FIELD(CullingRadius).Min(0);
}

namespace {

/// In the order of enabling; null where one has been disabled since the last frame.
EngineLocal<std::vector<AAnimationPlayer*>> players;

/// How many players ahead of the one that advances are fetched into the cache, and how many ahead their objects are,
/// found through the players fetched before.
constexpr size_t PREFETCH_AHEAD = 8;
constexpr size_t PREFETCH_OBJECTS_AHEAD = 4;

const FrameStep step{Phase::Animation, 20, &AAnimationPlayer::AdvanceAll};

}  // namespace

double TimeInLoop(double time, double length) {
    if (time < length) return time;
    // The remainder is a number that a double holds exactly, so one multiply-add with the right count of rounds gives
    // it without rounding; the quotient may be a round off near a whole number, which the sign of the result shows.
    const double rounds = std::floor(time / length);
    const double left = std::fma(-rounds, length, time);
    if (left < 0) return std::fma(-(rounds - 1), length, time);
    if (left >= length) return std::fma(-(rounds + 1), length, time);
    return left;
}

void AAnimationPlayer::AdvanceAll() {
    // Only those after the first gap move.
    const auto gap = std::ranges::find(*players, nullptr);
    if (gap != players->end()) {
        const auto from = static_cast<size_t>(gap - players->begin());
        std::erase(*players, nullptr);
        for (size_t i = from; i < players->size(); ++i) (*players)[i]->_place = i;
    }
    // Those that a clip activates on the way are posed in this frame too.
    const size_t present = players->size();
    const int64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // The units are drawn by the main camera; any other one draws the interface, or a picture that poses its own.
    const Camera* main = Camera::Main();
    const std::optional<ViewVolume> view = main ? std::optional<ViewVolume>(*main) : std::nullopt;
    for (size_t i = 0; i < players->size(); ++i) {
        // In a crowd most of the cost is in fetching each player and its object from memory: ask for them ahead. What
        // this loop reads of a player lies in its first two lines. A hook may empty a later place or grow the list.
        if (i + PREFETCH_AHEAD < players->size()) {
            if (const auto* ahead = reinterpret_cast<const char*>((*players)[i + PREFETCH_AHEAD])) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        if (i + PREFETCH_OBJECTS_AHEAD < players->size()) {
            if (const AAnimationPlayer* ahead = (*players)[i + PREFETCH_OBJECTS_AHEAD])
                __builtin_prefetch(&ahead->Owner());
        }
        AAnimationPlayer* player = (*players)[i];
        if (!player || player->_advancedInFrame == frame) continue;
        player->_advancedInFrame = frame;
        const float seconds = player->Unscaled ? unscaled : scaled;
        Guarded([&] { player->Advance(i < present ? seconds * player->Speed : 0, !player->MayStayUnposed(view)); },
                player);
    }
}

void AAnimationPlayer::Advance(float seconds, bool posed) {
    _unposed = !posed;
    Step(seconds > 0 ? seconds : 0);
    // One that a listener has disabled on the way stays as it stops, and so must show it.
    if (!posed && IsActiveAndEnabled()) return;
    _mixer.Write();
    _unposed = false;
}

bool AAnimationPlayer::MayStayUnposed(const std::optional<ViewVolume>& view) const {
    // With no camera there is nothing to go by, and tests and tools look at the objects themselves.
    if (Culling == AnimationCulling::Never || !view) return false;
    // From the parent's placement and the object's own, which spares it working out the object's: nothing else may
    // want that until the object is drawn.
    const SceneObject& object = Owner();
    const SceneObject* parent = object.Parent();
    const Vector3 local = object.LocalPosition() + object.LocalRotation() * (object.LocalScale() * CullingCenter);
    const Vector3 center = parent ? parent->TransformPoint(local) : local;
    const Vector3 scale = glm::abs(parent ? parent->WorldScale() * object.LocalScale() : object.LocalScale());
    const float radius = CullingRadius * std::max({scale.x, scale.y, scale.z});
    return !view->Touches(center, radius);
}

void AAnimationPlayer::OnEnable() {
    _place = players->size();
    players->push_back(this);
}

void AAnimationPlayer::OnDisable() {
    (*players)[_place] = nullptr;
    // It stays where it stands while disabled, and so in view it must show the pose that it has reached.
    if (std::exchange(_unposed, false) && Owner().ActiveInHierarchy() && !Owner().IsDoomed()) _mixer.Write();
}

float AAnimationPlayer::Playhead::NormalizedTime() const {
    if (Length > 0) return static_cast<float>(Time / Length);
    return Fresh ? 0 : 1;
}

void AAnimationPlayer::Start(Playhead& head, int layer, const Ref<AnimationClip>& clip, float fadeSeconds) {
    head = {.Clip = clip, .Length = clip ? clip->Length() : 0, .Loops = clip && clip->Loops(), .Run = head.Run + 1};
    _mixer.Start(Owner(), layer, clip, fadeSeconds);
}

void AAnimationPlayer::Move(Playhead& head, int layer, float seconds, float clipSpeed) {
    const double from = head.Time;
    head.Time += seconds * std::max(clipSpeed, 0.0f);
    const double shown = head.Repeats() ? TimeInLoop(head.Time, head.Length) : std::min<double>(head.Time, head.Length);
    _mixer.Sample(layer, static_cast<float>(shown), head.Length, seconds);
    const bool fresh = std::exchange(head.Fresh, false);
    if (head.Clip && !head.Clip->Events().empty()) RaiseEvents(head, from, fresh);
}

void AAnimationPlayer::RaiseEvents(const Playhead& head, double from, bool inclusive) {
    std::vector<std::pair<double, const std::string*>> passed;
    for (const auto& [name, offset] : head.Clip->Events()) {
        double loop = head.Repeats() ? std::max(std::floor((from - offset) / head.Length), 0.0) : 0;
        for (double time; (time = offset + loop * head.Length) <= head.Time; ++loop) {
            if (time > from || (inclusive && time == from)) passed.emplace_back(time, &name);
            if (!head.Repeats()) break;
        }
    }
    std::ranges::stable_sort(passed, {}, [](const auto& event) { return event.first; });

    const int run = head.Run;
    for (const auto& event : passed) {
        if (head.Run == run) Guarded([&] { EventSignal.Dispatch(*event.second); }, this);
    }
}

}  // namespace Engine
