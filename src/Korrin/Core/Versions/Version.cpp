#include "Korrin/Core/Versions/Version.h"

#include <algorithm>
#include <array>

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(VersionFormat) {
    FIELD(Depth);
    FIELD(Prefix);
    FIELD(LeadingZeros);
}

REFLECT_STRUCT(BundleCodeFormat) {
    FIELD(PatchDigits).Json("PatchDigits");
    FIELD(MinorDigits).Json("MinorDigits");
}

REFLECT_STRUCT(Version) {
    FIELD(Major).Json("Maj").Alias("_major");
    FIELD(Minor).Json("Min").Alias("_minor");
    FIELD(Patch).Json("P").Alias("_patch");
    FIELD(Build).Json("B").Alias("_build");
}

REFLECT(GameVersion, Asset) {
    type.With(AssetMenu("Korrin/Game Version", "GameVersion"));
    FIELD(_Version).Alias("_version");
}

namespace {

constexpr std::array PARTS{&Version::Major, &Version::Minor, &Version::Patch, &Version::Build};

/// Unsigned, so that a code that is too large wraps round.
uint32_t DigitsFactor(int digits) {
    constexpr std::array<uint32_t, 4> FACTORS{1, 10, 100, 1000};
    return FACTORS[std::clamp(digits, 0, 3)];
}

}  // namespace

const Version Version::ZERO_VERSION;

Version Version::FromBaseString(std::string_view text) {
    const std::vector<std::string> pieces = Strings::Split(text, '.');
    Version version;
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
    std::string text = format.Prefix;
    for (int i = 0; i < std::min(format.Depth, 4); ++i) {
        const int width = i < std::ssize(format.LeadingZeros) ? format.LeadingZeros[i] - '0' : 0;
        if (i > 0) text += '.';
        WriteVersion(text, this->*PARTS[i], width);
    }
    return text;
}

void Version::WriteVersion(std::string& builder, int version, int fillZeros) {
    fmt::format_to(std::back_inserter(builder), "{:0{}}", version, std::clamp(fillZeros, 1, 9));
}

std::string Version::GetString(int depth, std::string prefix, std::string zeros) const {
    return GetString({depth, std::move(prefix), std::move(zeros)});
}

int Version::GetCode(int patchDigits, int minorDigits) const {
    return static_cast<int>((Major * DigitsFactor(minorDigits) + Minor) * DigitsFactor(patchDigits) + Patch);
}

int Version::GetHashCode() const {
    uint32_t hash = 0;
    for (const auto part : PARTS) hash = hash * 397 ^ static_cast<uint32_t>(this->*part);
    return static_cast<int>(hash);
}

int Version::CompareTo(const Version& other, Category mostSpecific) const {
    for (size_t i = 0; i < PARTS.size() && i <= static_cast<size_t>(mostSpecific); ++i) {
        if (this->*PARTS[i] != other.*PARTS[i]) return this->*PARTS[i] < other.*PARTS[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace Korrin
