#include "Entities/Seasons/SeasonIdentifier.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <typeinfo>

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(SeasonIdentifier, Object) {
    type.JsonName("SeasonID");
    FIELD(_id).Json("id");
}

REFLECT(IndexedSeasonIdentifier, SeasonIdentifier) {
    type.JsonName("IdxSeasonID");
    FIELD(_index).Json("idx");
}

bool SeasonIdentifier::IsValid() const {
    return std::ranges::any_of(_id, [](unsigned char c) { return !std::isspace(c); });
}

bool SeasonIdentifier::Equals(const SeasonIdentifier& other) const {
    return typeid(other) == typeid(*this) && other._id == _id;
}

size_t SeasonIdentifier::Hash() const {
    return _id.empty() ? 0 : std::hash<std::string>{}(_id);
}

bool IndexedSeasonIdentifier::IsValid() const {
    return SeasonIdentifier::IsValid() && _index >= 0;
}

std::string IndexedSeasonIdentifier::ToString() const {
    return fmt::format("{0}:{1}", ID(), _index);
}

bool IndexedSeasonIdentifier::Equals(const SeasonIdentifier& other) const {
    return SeasonIdentifier::Equals(other) && static_cast<const IndexedSeasonIdentifier&>(other)._index == _index;
}

size_t IndexedSeasonIdentifier::Hash() const {
    return SeasonIdentifier::Hash() * 31 + std::hash<int64_t>{}(_index);
}

bool SameSeason(const SeasonIdentifier* a, const SeasonIdentifier* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

}  // namespace Entities
