/*
 * Parses, prints, packs, hashes and compares four-part versions. Parsing, printing, hashing and
 * comparing all walk PARTS, so its order from major to build decides what each position in a text
 * means and which part weighs most. The short GetString and ToBaseString build a VersionFormat and
 * go through the same printing loop.
 */
#include "Korrin/Core/Versions/Version.h"

#include <algorithm>
#include <array>

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(VersionFormat) {
    FIELD(_Depth).Min(1).Max(4);
    FIELD(_Prefix);
    FIELD(_LeadingZeros);
}

REFLECT_STRUCT(BundleCodeFormat) {
    FIELD(_PatchDigits).Json("PatchDigits");
    FIELD(_MinorDigits).Json("MinorDigits");
}

REFLECT_STRUCT(Version) {
    FIELD(_Major).Json("Maj").Alias("_major");
    FIELD(_Minor).Json("Min").Alias("_minor");
    FIELD(_Patch).Json("P").Alias("_patch");
    FIELD(_Build).Json("B").Alias("_build");
}

REFLECT(GameVersion, Asset) {
    type.With(AssetMenu("Korrin/Game Version", "GameVersion"));
    FIELD(_Version).Alias("_version");
}

namespace {

/// Unsigned, so that a code that is too large wraps round.
uint32_t DigitsFactor(int digits) {
    constexpr std::array<uint32_t, 4> FACTORS{1, 10, 100, 1000};
    // Digit counts outside 0 to 3 are clamped, which keeps the index inside the table.
    return FACTORS[std::clamp(digits, 0, 3)];
}

}  // namespace

const Version Version::ZERO_VERSION;
const std::array<int Version::*, 4> Version::PARTS{&Version::_Major, &Version::_Minor, &Version::_Patch,
                                                   &Version::_Build};

Version Version::FromBaseString(std::string_view text) {
    const std::vector<std::string> pieces = Strings::Split(text, '.');
    Version version;
    // Pieces after the fourth are ignored without being parsed, so "1.2.3.4.x" reads as 1.2.3.4.
    for (size_t i = 0; i < std::min(pieces.size(), PARTS.size()); ++i) {
        const std::optional<int> number = Strings::ParseInt(pieces[i]);
        if (!number) throw Exception("'{}' is not a version", text);
        version.*PARTS[i] = *number;
    }
    return version;
}

std::string Version::ToBaseString() const {
    return GetString(4, "", "");
}

std::string Version::GetString(const VersionFormat& format) const {
    std::string text;
    text.reserve(20);
    text += format.Prefix();
    const std::string& zeros = format.LeadingZeros();
    for (int i = 0; i < std::min(format.Depth(), 4); ++i) {
        const int width = i < std::ssize(zeros) ? zeros[i] - '0' : 0;
        if (i > 0) text += '.';
        WriteVersion(text, this->*PARTS[i], width);
    }
    return text;
}

void Version::WriteVersion(std::string& builder, int version, int fillZeros) {
    // A zero for each digit that the number falls short of: below 10 it has one, whatever its sign.
    int digits = 1;
    // The bound is 64 bits wide because it reaches 10,000,000,000 for a ten-digit int.
    for (int64_t bound = 10; version >= bound; bound *= 10) ++digits;
    if (fillZeros > digits) builder.append(static_cast<size_t>(fillZeros - digits), '0');
    fmt::format_to(std::back_inserter(builder), "{}", version);
}

std::string Version::GetString(int depth, std::string prefix, std::string zeros) const {
    return GetString({depth, std::move(prefix), std::move(zeros)});
}

int Version::GetCode(int patchDigits, int minorDigits) const {
    // With 3 and 3 digits, 1.2.3 gives (1 * 1000 + 2) * 1000 + 3 = 1002003. The build part is left
    // out, and a part too large for its share carries into the next: 1.1000.0 packs like 2.0.0.
    return static_cast<int>((_Major * DigitsFactor(minorDigits) + _Minor) * DigitsFactor(patchDigits) + _Patch);
}

int Version::GetHashCode() const {
    uint32_t hash = 0;
    for (const auto part : PARTS) hash = hash * 397 ^ static_cast<uint32_t>(this->*part);
    return static_cast<int>(hash);
}

int Version::CompareTo(const IVersion& other, Category mostSpecific) const {
    const std::array<int, 4> theirs{other.Major(), other.Minor(), other.Patch(), other.Build()};
    // The category serves as an index into PARTS, so both must keep the same order. Up to Minor,
    // 1.2.9 and 1.2.3 compare as 0.
    for (size_t i = 0; i < PARTS.size() && i <= static_cast<size_t>(mostSpecific); ++i) {
        if (this->*PARTS[i] != theirs[i]) return this->*PARTS[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace Korrin
