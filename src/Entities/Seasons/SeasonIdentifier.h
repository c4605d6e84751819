#pragma once

#include "Entities/Prelude.h"

namespace Entities {
inline namespace Seasonality {

/// Where a season stands on its time line. The numbers are saved.
enum class SeasonState { Undefined, Upcoming, Announced, InProgress, Overtime, Ended, Invalid };

namespace SeasonStateExtensions {
/// Announced, in progress or in overtime: the states in which a season's modules take part in the game.
inline bool IsActiveState(SeasonState state) {
    return state == SeasonState::Announced || state == SeasonState::InProgress || state == SeasonState::Overtime;
}
}  // namespace SeasonStateExtensions
using SeasonStateExtensions::IsActiveState;

/// A moment of a season that a timed module counts from.
enum class TimeAnchor { Start, End };

/// The name of a season. Two are equal only when they are of exactly the same class and say the same, so a plain id
/// and an indexed one never meet.
class SeasonIdentifier : public Object {
    REFLECTED(SeasonIdentifier);

public:
    SeasonIdentifier() = default;
    explicit SeasonIdentifier(std::string id) : _ID(std::move(id)) {}

    const std::string& ID() const { return _ID; }
    /// Not blank.
    virtual bool IsValid() const;
    /// The id alone; an indexed one adds ":" and its index.
    std::string ToString() const override { return _ID; }
    virtual bool Equals(const SeasonIdentifier& other) const;
    virtual size_t Hash() const;

private:
    std::string _ID;
};

/// The season of one cycle of a periodic preset.
class IndexedSeasonIdentifier final : public SeasonIdentifier {
    REFLECTED(IndexedSeasonIdentifier);

public:
    IndexedSeasonIdentifier() = default;
    IndexedSeasonIdentifier(std::string id, int64_t index) : SeasonIdentifier(std::move(id)), _Index(index) {}

    int64_t Index() const { return _Index; }
    /// Not blank, and the index is not negative.
    bool IsValid() const override;
    std::string ToString() const override;
    bool Equals(const SeasonIdentifier& other) const override;
    size_t Hash() const override;

private:
    int64_t _Index = 0;
};

/// Null is equal only to null.
bool SameSeason(const SeasonIdentifier* a, const SeasonIdentifier* b);

}  // namespace Seasonality
}  // namespace Entities
