#include "Engine/Animation/AAnimationPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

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
    FIELD(_Speed);
    FIELD(_Unscaled);
    FIELD(_Culling);
    FIELD(_CullingCenter);
    FIELD(_CullingRadius).Min(0);
}

/// What the frame reads of an enabled player, in the order of enabling. A player that waits out of view for its turn
/// costs its row alone: the view test goes by the object's parent and what the row keeps of the object's own placement,
/// which the object tells of every change.
struct AAnimationPlayer::Row {
    /// The object's parent, whose world placement the test reads as it stands.
    const SceneObject* Parent() const {
        const SceneObject* parent = nullptr;
        std::memcpy(&parent, ParentHalves, sizeof(parent));
        return parent;
    }
    void SetParent(const SceneObject* parent) { std::memcpy(ParentHalves, &parent, sizeof(parent)); }

    /// The parent in two halves, so that the row aligns to four bytes and takes twelve.
    uint32_t ParentHalves[sizeof(const SceneObject*) / sizeof(uint32_t)] = {};
    /// Where the bound of the object as it stands is kept, among those that players share, while Kept.
    uint32_t Bound : 9 = 0;
    /// The count of the frame in which it last advanced, to 6 bits: as every walk passes every row, it is this frame's
    /// or the last one's.
    uint32_t AdvancedInFrame : 6 = 0;
    uint32_t Listed : 1 = false;   ///< False in the place of one disabled since the last frame.
    uint32_t Culled : 1 = false;   ///< Its culling is OutOfView.
    uint32_t Kept : 1 = false;     ///< Parent and Bound are those of the object as it stands.
    uint32_t Unposed : 1 = false;  ///< The objects do not show where it has got to.
    /// Its last turn stepped its frames together, and it has started no clip since: it steps QUIET_TURN frames apart.
    uint32_t Quiet : 1 = false;
    /// Which frame of every QUIET_TURN is its own, from when it last went out of view; of every CULLED_TURN, this over
    /// CULLED_TURN.
    uint32_t Turn : 4 = 0;
    uint32_t Owed : 4 = 0;  ///< How many frames it has put off, the latest of them the last one noted.
    /// The count of the frames' walks at the first frame that it owes, to 4 bits; their seconds are kept for all.
    uint32_t FirstOwed : 4 = 0;
};
// Over five to a line: the walk reads every row in every frame, and they may be thousands.
static_assert(sizeof(AAnimationPlayer::Row) == 12);

namespace {

/// A bound in its object's parent's units: its centre there, its radius, and the object's own scale, the same on every
/// axis. The players of one kind of object have the same, and share one.
struct Bound {
    Vector3 Center{0};
    float Radius = 0;
    float Scale = 0;

    std::array<uint32_t, 5> Bits() const {
        std::array<uint32_t, 5> bits;
        static_assert(sizeof(bits) == sizeof(Bound));
        std::memcpy(bits.data(), this, sizeof(bits));
        return bits;
    }
    /// The same to the bit.
    bool operator==(const Bound& other) const { return Bits() == other.Bits(); }
};

struct BoundHash {
    size_t operator()(const Bound& bound) const {
        size_t hash = 0;
        for (const uint32_t bits : bound.Bits()) hash = hash * 0x9E3779B1u + bits;
        return hash;
    }
};

/// The bounds that the rows keep, each with the count of rows that keep it; a place that none keeps is taken again.
class SharedBounds {
public:
    /// As many as the nine bits of a row's Bound can name; a row that finds them all taken reads its object instead.
    static constexpr size_t MOST = 512;

    const Bound& operator[](uint16_t place) const { return _bounds[place]; }

    /// Where the bound is kept now, for one more row; nothing once all the places are taken.
    std::optional<uint16_t> Share(const Bound& bound) {
        if (const auto found = _places.find(bound); found != _places.end()) {
            ++_users[found->second];
            return found->second;
        }
        uint16_t place = 0;
        if (!_free.empty()) {
            place = _free.back();
            _free.pop_back();
        } else if (_bounds.size() < MOST) {
            place = static_cast<uint16_t>(_bounds.size());
            _bounds.emplace_back();
            _users.emplace_back();
        } else {
            return std::nullopt;
        }
        _bounds[place] = bound;
        _users[place] = 1;
        _places.emplace(bound, place);
        return place;
    }

    /// For a row that no longer keeps it.
    void Leave(uint16_t place) {
        if (--_users[place] > 0) return;
        _places.erase(_bounds[place]);
        _free.push_back(place);
    }

private:
    std::vector<Bound> _bounds;
    std::vector<uint32_t> _users;
    std::vector<uint16_t> _free;
    std::unordered_map<Bound, uint16_t, BoundHash> _places;
};

EngineLocal<SharedBounds> bounds;

/// Lets go of the bound that the row keeps, if it keeps one.
void Forget(AAnimationPlayer::Row& row) {
    if (!row.Kept) return;
    row.Kept = false;
    if (SharedBounds* shared = bounds.IfMade()) shared->Leave(row.Bound);
}

/// The seconds of a frame's walk, scaled and not.
struct WalkSeconds {
    float Scaled = 0;
    float Unscaled = 0;
};

/// In the order of enabling; null where one has been disabled since the last frame.
EngineLocal<std::vector<AAnimationPlayer*>> players;
/// Beside them, place by place.
EngineLocal<std::vector<AAnimationPlayer::Row>> rows;
/// The first place of one disabled since the last frame, or none.
EngineLocal<std::optional<size_t>> firstGap;
/// How many players have gone out of view. Their turns are dealt round, so that each frame steps an even share: in a
/// large table, in runs of players that went out of view one after another, most often neighbours, so that those that
/// step in a frame share the lines of the list of players.
EngineLocal<unsigned> dealtTurns;
/// The count of the frames' walks, and the seconds of the latest ones, by that count: the frames that a player owes
/// are always among them.
EngineLocal<uint8_t> walks;
EngineLocal<std::array<WalkSeconds, AAnimationPlayer::QUIET_TURN>> recentWalks;

/// How many players ahead of the one that advances are fetched into the cache, when their turn is due.
constexpr size_t PREFETCH_AHEAD = 8;
/// The longest run of players dealt one turn: a line's worth of the list of players.
constexpr size_t LONGEST_RUN = 64 / sizeof(AAnimationPlayer*);

const FrameStep step{Phase::Animation, 20, &AAnimationPlayer::AdvanceAll};

/// The turn of the next player that goes out of view, among that many enabled ones. A run is as long as keeps every
/// turn dealt at least LONGEST_RUN runs, so that the frames' shares differ by no more than an eighth.
uint8_t DealTurn(size_t enabled) {
    constexpr size_t TURNS = AAnimationPlayer::QUIET_TURN;
    const size_t run = std::clamp<size_t>(enabled / (TURNS * LONGEST_RUN), 1, LONGEST_RUN);
    return static_cast<uint8_t>((*dealtTurns)++ / run % TURNS);
}

uint8_t FrameTag(int64_t frame) {
    return static_cast<uint8_t>(frame & 0x3f);
}

/// Whether a row out of view is to step in that frame: on its turn, or when it may wait no longer.
bool IsDue(const AAnimationPlayer::Row& row, int64_t frame) {
    using Player = AAnimationPlayer;
    if (row.Quiet) return frame % Player::QUIET_TURN == row.Turn || row.Owed == Player::QUIET_TURN - 1;
    return frame % Player::CULLED_TURN == row.Turn % Player::CULLED_TURN || row.Owed >= Player::CULLED_TURN - 1;
}

float MostOf(const Vector3& vector) {
    return std::max({vector.x, vector.y, vector.z});
}

/// Whether a sphere placed in the units of an object's parent, or of the world for one without, may be in the view.
bool Touches(const ViewVolume& view, const SceneObject* parent, const Vector3& center, float radius) {
    return parent ? view.Touches(*parent, center, radius) : view.Touches(center, radius);
}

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
    if (const std::optional<size_t> gap = std::exchange(*firstGap, std::nullopt)) {
        const auto from = static_cast<ptrdiff_t>(*gap);
        players->erase(std::remove(players->begin() + from, players->end(), nullptr), players->end());
        rows->erase(std::remove_if(rows->begin() + from, rows->end(), [](const Row& row) { return !row.Listed; }),
                    rows->end());
        for (size_t i = *gap; i < players->size(); ++i) (*players)[i]->_place = static_cast<uint32_t>(i);
    }
    // Those that a clip activates on the way are posed in this frame too, with no time to step.
    const size_t present = players->size();
    const int64_t frame = Time::FrameCount();
    const uint8_t frameTag = FrameTag(frame);
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    const uint8_t walk = ++*walks;
    (*recentWalks)[walk % QUIET_TURN] = {scaled, unscaled};
    // The units are drawn by the main camera; any other one draws the interface, or a picture that poses its own.
    const Camera* main = Camera::Main();
    const std::optional<ViewVolume> view = main ? std::optional<ViewVolume>(*main) : std::nullopt;
    const SharedBounds& shared = *bounds;
    for (size_t i = 0; i < rows->size(); ++i) {
        // With many players most of the cost is in fetching each from memory: ask for the next ones that are due.
        if (i + PREFETCH_AHEAD < rows->size()) {
            const Row& ahead = (*rows)[i + PREFETCH_AHEAD];
            if (ahead.Listed && (!ahead.Culled || IsDue(ahead, frame))) {
                if (const AAnimationPlayer* player = (*players)[i + PREFETCH_AHEAD])
                    __builtin_prefetch(&player->_Speed);
            }
        }
        // A hook may disable a later one or enable another, which may move the table.
        Row& row = (*rows)[i];
        if (!row.Listed || row.AdvancedInFrame == frameTag) continue;
        row.AdvancedInFrame = frameTag;
        bool posed = true;
        if (row.Culled && view) {
            if (!row.Kept) (*players)[i]->CacheBound(row);
            if (row.Kept) {
                const Bound& bound = shared[row.Bound];
                const SceneObject* parent = row.Parent();
                // The scale is the same on every axis, so this is the largest axis of the scales' product.
                const float scale = parent ? bound.Scale * MostOf(glm::abs(parent->WorldScale())) : bound.Scale;
                posed = Touches(*view, parent, bound.Center, bound.Radius * scale);
            } else {
                posed = !(*players)[i]->IsOutOf(*view);
            }
        }
        // Out of view, off its turn, it notes the frame and reads nothing more; on its turn, or when it may wait no
        // longer, the frame steps it. One that joined in this walk steps it at once.
        if (!posed && i < present) {
            if (!row.Unposed) row.Turn = DealTurn(rows->size());
            if (!IsDue(row, frame)) {
                if (row.Owed++ == 0) row.FirstOwed = walk % QUIET_TURN;
                row.Unposed = true;
                continue;
            }
        }
        AAnimationPlayer* player = (*players)[i];
        const float seconds = i < present ? (player->_Unscaled ? unscaled : scaled) * player->_Speed : 0;
        Guarded([&] { player->AdvanceInFrame(seconds, posed); }, player);
    }
}

AAnimationPlayer::Row* AAnimationPlayer::ListedRow() const {
    return _listed ? &(*rows)[_place] : nullptr;
}

void AAnimationPlayer::SetUnposed(bool unposed) {
    if (Row* row = ListedRow()) row->Unposed = unposed;
}

size_t AAnimationPlayer::OwedSeconds(float (&seconds)[QUIET_TURN]) const {
    const Row* row = ListedRow();
    const size_t owed = row ? row->Owed : 0;
    for (size_t i = 0; i < owed; ++i) {
        const WalkSeconds& walk = (*recentWalks)[(row->FirstOwed + i) % QUIET_TURN];
        // As the frame would have worked it out.
        const float step = (_Unscaled ? walk.Unscaled : walk.Scaled) * _Speed;
        seconds[i] = step > 0 ? step : 0;
    }
    return owed;
}

void AAnimationPlayer::AdvanceInFrame(float seconds, bool posed) {
    // Unposed on its turn, it steps through the frames that it owes and this one together, when it can.
    if (!posed && _listed && !_catchingUp) {
        float frames[QUIET_TURN];
        size_t count = OwedSeconds(frames);
        if (count > 0) {
            frames[count++] = seconds > 0 ? seconds : 0;
            size_t stepped = 0;
            Guarded([&] { stepped = StepQuietly({frames, count}); }, this);
            if (stepped == count) {
                // As Advance leaves one that stays unposed.
                if (Row* row = ListedRow()) {
                    row->Owed = 0;
                    row->Unposed = true;
                    row->Quiet = true;
                }
                if (!IsActiveAndEnabled()) _mixer.Write();
                return;
            }
            if (Row* row = ListedRow()) row->Quiet = false;
        }
    }
    CatchUp();
    // A listener may have disabled it on the way, and then it would not have stepped in this frame.
    if (_listed) Advance(seconds, posed);
}

void AAnimationPlayer::CatchUp() const {
    if (_catchingUp) return;
    const Row* row = ListedRow();
    if (!row || row->Owed == 0) return;
    // The owed frames are what the player holds until they are stepped through, so catching up keeps it as it is to
    // anyone who asks. A listener that asks on the way sees the frame being stepped through, as it would have.
    const_cast<AAnimationPlayer*>(this)->StepOwed();
}

void AAnimationPlayer::StepOwed() {
    _catchingUp = true;
    float owed[QUIET_TURN];
    const size_t count = OwedSeconds(owed);
    // They are stepped from a copy, and so none is owed any more, whatever a listener does on the way.
    if (Row* row = ListedRow()) row->Owed = 0;
    size_t next = 0;
    // Most often nothing can happen on the way, and the frames are stepped through together.
    if (_listed) Guarded([&] { next = StepQuietly({owed, count}); }, this);
    if (Row* row = ListedRow(); row && next < count) row->Quiet = false;
    // A listener may disable it on the way, after which it would have stepped no more.
    for (; next < count && _listed; ++next) {
        Guarded([&] { Step(owed[next]); }, this);
    }
    _catchingUp = false;
}

void AAnimationPlayer::Advance(float seconds, bool posed) {
    SetUnposed(!posed);
    Step(seconds > 0 ? seconds : 0);
    // One that a listener has disabled on the way stays as it stops, and so must show it.
    if (!posed && IsActiveAndEnabled()) return;
    _mixer.Write();
    SetUnposed(false);
}

void AAnimationPlayer::CacheBound(Row& row) const {
    Forget(row);
    const SceneObject& object = *_owner;
    const Vector3& scale = object.LocalScale();
    if (!_watching || scale.x != scale.y || scale.y != scale.z) return;
    // Most models stand unturned on their parent, for which turning the centre would give it back as it is.
    const Quaternion& turn = object.LocalRotation();
    const Vector3 offset = scale * _CullingCenter;
    const Bound bound{.Center = object.LocalPosition() + (turn == IDENTITY_ROTATION ? offset : turn * offset),
                      .Radius = _CullingRadius,
                      .Scale = std::abs(scale.x)};
    const std::optional<uint16_t> place = bounds->Share(bound);
    if (!place) return;
    row.SetParent(object.Parent());
    row.Bound = *place;
    row.Kept = true;
}

bool AAnimationPlayer::IsOutOf(const ViewVolume& view) const {
    // From the parent's placement and the object's own, which spares it working out the object's: nothing else may
    // want that until the object is drawn.
    const SceneObject& object = *_owner;
    const SceneObject* parent = object.Parent();
    const Quaternion& turn = object.LocalRotation();
    const Vector3 offset = object.LocalScale() * _CullingCenter;
    const Vector3 local = object.LocalPosition() + (turn == IDENTITY_ROTATION ? offset : turn * offset);
    const Vector3 scale = glm::abs(parent ? parent->WorldScale() * object.LocalScale() : object.LocalScale());
    return !Touches(view, parent, local, _CullingRadius * MostOf(scale));
}

void AAnimationPlayer::OnOwnerMoved(void* player) {
    if (Row* row = static_cast<AAnimationPlayer*>(player)->ListedRow()) Forget(*row);
}

void AAnimationPlayer::Watch(bool culled) {
    if (culled == _watching) return;
    _watch = {&OnOwnerMoved, this};
    if (culled) {
        _watching = _owner->Watch(_watch);
    } else {
        _owner->Unwatch(_watch);
        _watching = false;
    }
}

void AAnimationPlayer::SetSpeed(float speed) {
    // The frames that it owes went by at the speed that it had.
    CatchUp();
    _Speed = speed;
}

void AAnimationPlayer::SetUnscaled(bool unscaled) {
    CatchUp();
    _Unscaled = unscaled;
}

void AAnimationPlayer::SetCulling(AnimationCulling culling) {
    _Culling = culling;
    if (Row* row = ListedRow()) {
        Watch(culling == AnimationCulling::OutOfView);
        row->Culled = culling == AnimationCulling::OutOfView;
        Forget(*row);
    }
}

void AAnimationPlayer::SetCullingCenter(const Vector3& center) {
    _CullingCenter = center;
    if (Row* row = ListedRow()) Forget(*row);
}

void AAnimationPlayer::SetCullingRadius(float radius) {
    _CullingRadius = std::max(radius, 0.0f);
    if (Row* row = ListedRow()) Forget(*row);
}

void AAnimationPlayer::OnEnable() {
    const int64_t frame = Time::FrameCount();
    _place = static_cast<uint32_t>(players->size());
    _owner = &Owner();
    _listed = true;
    players->push_back(this);
    // Enabled again in a frame in which it has advanced, it waits for the next.
    const bool advanced = _advancedInFrame == static_cast<uint32_t>(frame);
    rows->push_back({.AdvancedInFrame = FrameTag(frame - (advanced ? 0 : 1)),
                     .Listed = true,
                     .Culled = _Culling == AnimationCulling::OutOfView});
    Watch(_Culling == AnimationCulling::OutOfView);
}

void AAnimationPlayer::OnDisable() {
    const int64_t frame = Time::FrameCount();
    (*players)[_place] = nullptr;
    if (!*firstGap || _place < **firstGap) *firstGap = _place;
    // Disabled in its place it pauses where it would have got to; gone from the scene, or back in its pool, it starts
    // over when it comes back, and what it owes is dropped.
    if (Owner().ActiveInHierarchy() && !Owner().IsDoomed()) CatchUp();
    Watch(false);
    Row& left = (*rows)[_place];
    _advancedInFrame = left.AdvancedInFrame == FrameTag(frame) ? static_cast<uint32_t>(frame) : UINT32_MAX;
    // It stays where it stands while disabled, and so in view it must show the pose that it has reached.
    const bool unposed = left.Unposed;
    Forget(left);
    left = {};
    _listed = false;
    if (unposed && Owner().ActiveInHierarchy() && !Owner().IsDoomed()) _mixer.Write();
}

float AAnimationPlayer::Playhead::NormalizedTime() const {
    if (Length > 0) return static_cast<float>(Time / Length);
    return Fresh ? 0 : 1;
}

void AAnimationPlayer::Start(Playhead& head, int layer, const Ref<AnimationClip>& clip, float fadeSeconds) {
    head = {.Clip = clip, .Length = clip ? clip->Length() : 0, .Loops = clip && clip->Loops(), .Run = head.Run + 1};
    _mixer.Start(Owner(), layer, clip, fadeSeconds);
    // The new clip may have events, and its state rules.
    if (Row* row = ListedRow()) row->Quiet = false;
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
