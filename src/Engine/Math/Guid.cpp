#include "Engine/Math/Guid.h"

#include <fmt/format.h>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/Time/Clock.h"

namespace Engine {

Guid Guid::New() {
    // The time keeps two launches with the same seed from handing out the same ids.
    RandomGenerator& source = Random::Ids();
    const uint64_t high = source.NextBits();
    const uint64_t low = source.NextBits() ^ static_cast<uint64_t>(Clock::UtcNow().Ticks());
    // The version and variant bits of a random UUID.
    return {(high & ~0xF000ull) | 0x4000, (low & ~(3ull << 62)) | 1ull << 63};
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    const std::string digits = Strings::Replace(text, "-", "");
    if (digits.size() != 32) return std::nullopt;
    const auto high = Strings::ParseHex(digits.substr(0, 16)), low = Strings::ParseHex(digits.substr(16));
    if (!high || !low) return std::nullopt;
    return Guid{*high, *low};
}

std::string Guid::ToString() const {
    std::string text = ToCompactString();
    for (const size_t position : {20, 16, 12, 8}) text.insert(position, 1, '-');
    return text;
}

std::string Guid::ToCompactString() const {
    return fmt::format("{:016x}{:016x}", high, low);
}

}  // namespace Engine
