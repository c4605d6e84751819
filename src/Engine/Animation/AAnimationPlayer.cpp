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
/// The turn of the next player that goes out of view: they are dealt round, so that each frame steps an even share.
EngineLocal<unsigned> nextTurn;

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
        for (size_t i = from; i < players->size(); ++i) (*players)[i]->_place = static_cast<uint32_t>(i);
    }
    // Those that a clip activates on the way are posed in this frame too.
    const size_t present = players->size();
    const int64_t frame = Time::FrameCount();
    const auto frameTag = static_cast<uint32_t>(frame);
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // The units are drawn by the main camera; any other one draws the interface, or a picture that poses its own.
    const Camera* main = Camera::Main();
    const std::optional<ViewVolume> view = main ? std::optional<ViewVolume>(*main) : std::nullopt;
    for (size_t i = 0; i < players->size(); ++i) {
        // In a crowd most of the cost is in fetching each player and its object from memory: ask for them ahead. What
        // this loop reads of a player lies in one line. A hook may empty a later place or grow the list.
        if (i + PREFETCH_AHEAD < players->size()) {
            if (const AAnimationPlayer* ahead = (*players)[i + PREFETCH_AHEAD]) __builtin_prefetch(&ahead->Speed);
        }
        if (i + PREFETCH_OBJECTS_AHEAD < players->size()) {
            if (const AAnimationPlayer* ahead = (*players)[i + PREFETCH_OBJECTS_AHEAD])
                __builtin_prefetch(ahead->_owner);
        }
        AAnimationPlayer* player = (*players)[i];
        if (!player || player->_advancedInFrame == frameTag) continue;
        player->_advancedInFrame = frameTag;
        const float seconds = i < present ? (player->Unscaled ? unscaled : scaled) * player->Speed : 0;
        const bool posed = !player->MayStayUnposed(view);
        // Nothing on the way to putting the frame off can fail, and so one that waits for its turn is not guarded: that
        // would read the line of the player that holds its type, which it does not otherwise need.
        if (!posed && player->PutOff(seconds, frame)) continue;
        Guarded([&] { player->AdvanceInFrame(seconds, posed); }, player);
    }
}

bool AAnimationPlayer::PutOff(float seconds, int64_t frame) {
    if (!_unposed) _turn = (*nextTurn)++ % CULLED_TURN;
    // None waits longer than its turn.
    if (frame % CULLED_TURN == _turn || _owedCount == std::size(_owed)) return false;
    // Kept as no less than 0 seconds, as the frames are stepped.
    _owed[_owedCount++] = seconds > 0 ? seconds : 0;
    _unposed = true;
    return true;
}

void AAnimationPlayer::AdvanceInFrame(float seconds, bool posed) {
    // Unposed on its turn, it steps through the frames that it owes and this one together, when it can.
    if (!posed && _owedCount > 0 && _listed && !_catchingUp) {
        float frames[CULLED_TURN];
        size_t count = 0;
        for (size_t i = 0; i < _owedCount; ++i) frames[count++] = _owed[i];
        frames[count++] = seconds > 0 ? seconds : 0;
        size_t stepped = 0;
        Guarded([&] { stepped = StepQuietly({frames, count}); }, this);
        if (stepped == count) {
            // As Advance leaves one that stays unposed.
            _owedCount = 0;
            _unposed = true;
            if (!IsActiveAndEnabled()) {
                _mixer.Write();
                _unposed = false;
            }
            return;
        }
    }
    CatchUp();
    // A listener may have disabled it on the way, and then it would not have stepped in this frame.
    if (_listed) Advance(seconds, posed);
}

void AAnimationPlayer::CatchUp() const {
    if (_owedCount == 0 || _catchingUp) return;
    // The owed frames are what the player holds until they are stepped through, so catching up keeps it as it is to
    // anyone who asks. A listener that asks on the way sees the frame being stepped through, as it would have.
    const_cast<AAnimationPlayer*>(this)->StepOwed();
}

void AAnimationPlayer::StepOwed() {
    _catchingUp = true;
    size_t next = 0;
    // Most often nothing can happen on the way, and the frames are stepped through together.
    if (_listed) Guarded([&] { next = StepQuietly({_owed, _owedCount}); }, this);
    // A listener may disable it on the way, after which it would have stepped no more.
    for (; next < _owedCount && _listed; ++next) {
        const float seconds = _owed[next];
        Guarded([&] { Step(seconds > 0 ? seconds : 0); }, this);
    }
    _owedCount = 0;
    _catchingUp = false;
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
    const SceneObject& object = *_owner;
    const SceneObject* parent = _parent;
    // Most models stand unturned on their parent, for which turning the centre would give it back as it is.
    const Quaternion& turn = object.LocalRotation();
    const Vector3 offset = object.LocalScale() * CullingCenter;
    const Vector3 local = object.LocalPosition() + (turn == IDENTITY_ROTATION ? offset : turn * offset);
    const Vector3 center = parent ? parent->TransformPoint(local) : local;
    const Vector3 scale = glm::abs(parent ? parent->WorldScale() * object.LocalScale() : object.LocalScale());
    const float radius = CullingRadius * std::max({scale.x, scale.y, scale.z});
    return !view->Touches(center, radius);
}

void AAnimationPlayer::OnEnable() {
    _place = static_cast<uint32_t>(players->size());
    _owner = &Owner();
    _parent = _owner->Parent();
    _listed = true;
    players->push_back(this);
}

void AAnimationPlayer::OnDisable() {
    (*players)[_place] = nullptr;
    // Disabled in its place it pauses where it would have got to; gone from the scene, or back in its pool, it starts
    // over when it comes back, and what it owes is dropped.
    if (Owner().ActiveInHierarchy() && !Owner().IsDoomed()) CatchUp();
    _owedCount = 0;
    _listed = false;
    // It stays where it stands while disabled, and so in view it must show the pose that it has reached.
    const bool unposed = _unposed;
    _unposed = false;
    if (unposed && Owner().ActiveInHierarchy() && !Owner().IsDoomed()) _mixer.Write();
}

void AAnimationPlayer::OnParentChanged() {
    _parent = Owner().Parent();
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

void AAnimationPlayer::MovePast(Playhead& head, int layer, float seconds, float clipSpeed) {
    head.Time += seconds * std::max(clipSpeed, 0.0f);
    // Only the fade goes by what this pose would be; the next move sets the clip's time.
    _mixer.Sample(layer, 0, head.Length, seconds);
    head.Fresh = false;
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
