/*
 * Names seasons by a text id, optionally with a cycle index, and compares them by exact class and
 * content. The indexed class builds its checks, equality and hash on those of the base.
 */
#include "Entities/Seasons/SeasonIdentifier.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <typeinfo>

#include "Engine/Reflection/Reflect.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(SeasonIdentifier, Object) {
    type.JsonName("SeasonID");
    FIELD(_ID).Json("id");
}

REFLECT(IndexedSeasonIdentifier, SeasonIdentifier) {
    type.JsonName("IdxSeasonID");
    FIELD(_Index).Json("idx");
}

bool SeasonIdentifier::IsValid() const {
    return std::ranges::any_of(_ID, [](unsigned char c) { return !std::isspace(c); });
}

bool SeasonIdentifier::Equals(const SeasonIdentifier& other) const {
    // typeid sees the dynamic class, even when called from the derived Equals. That makes the
    // static_cast there valid, since it runs only after this check has passed.
    return typeid(other) == typeid(*this) && other._ID == _ID;
}

size_t SeasonIdentifier::Hash() const {
    return _ID.empty() ? 0 : std::hash<std::string>{}(_ID);
}

bool IndexedSeasonIdentifier::IsValid() const {
    return SeasonIdentifier::IsValid() && _Index >= 0;
}

std::string IndexedSeasonIdentifier::ToString() const {
    return fmt::format("{0}:{1}", ID(), _Index);
}

bool IndexedSeasonIdentifier::Equals(const SeasonIdentifier& other) const {
    return SeasonIdentifier::Equals(other) && static_cast<const IndexedSeasonIdentifier&>(other)._Index == _Index;
}

size_t IndexedSeasonIdentifier::Hash() const {
    // Mixes in the index that Equals compares, so equal identifiers hash alike; overflow wraps, as
    // size_t is unsigned.
    return SeasonIdentifier::Hash() * 31 + std::hash<int64_t>{}(_Index);
}

bool SameSeason(const SeasonIdentifier* a, const SeasonIdentifier* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

}  // namespace Seasonality
}  // namespace Entities
