#pragma once

#include <compare>

#include "Korrin/Prelude.h"

namespace Korrin {

/// How a version is shown.
struct VersionFormat {
    REFLECTED_STRUCT(VersionFormat);

    int Depth = 3;  ///< How many parts, from 1 to 4.
    std::string Prefix;
    std::string LeadingZeros = "003";  ///< One digit per part, major first: its least width.
};

/// How a version is packed into a store's bundle code; each share is 0 to 3 digits.
struct BundleCodeFormat {
    REFLECTED_STRUCT(BundleCodeFormat);

    int PatchDigits = 3;
    int MinorDigits = 3;
};

/// major.minor.patch.build
struct Version {
    REFLECTED_STRUCT(Version);

    enum class Category { Major, Minor, Patch, Build };

    static const Version ZERO_VERSION;

    /// Parts that are missing are 0. Throws for a part that is not an integer.
    static Version FromBaseString(std::string_view text);
    /// "1.2.3.4"
    std::string ToBaseString() const;
    std::string GetString(const VersionFormat& format) const;
    std::string GetString(int depth, std::string prefix, std::string zeros) const;
    /// Appends one part with leading zeros up to `fillZeros` digits.
    static void WriteVersion(std::string& builder, int version, int fillZeros);
    int GetCode(const BundleCodeFormat& format) const { return GetCode(format.PatchDigits, format.MinorDigits); }
    int GetCode(int patchDigits, int minorDigits) const;
    int GetHashCode() const;

    Version WithMajor(int major) const { return {major, Minor, Patch, Build}; }
    Version WithMinor(int minor) const { return {Major, minor, Patch, Build}; }
    Version WithPatch(int patch) const { return {Major, Minor, patch, Build}; }
    Version WithBuild(int build) const { return {Major, Minor, Patch, build}; }

    /// -1, 0 or 1, looking no further than that part.
    int CompareTo(const Version& other, Category mostSpecific = Category::Build) const;
    auto operator<=>(const Version&) const = default;

    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    int Build = 0;
};

/// A version as an asset. It can be passed wherever a Version is expected.
class GameVersion : public Asset {
    REFLECTED(GameVersion);

public:
    const Version& GetVersion() const { return _Version; }
    void SetVersion(const Version& version) { _Version = version; }
    operator const Version&() const { return _Version; }

    // A version's own members, answered by the one held: writing a part replaces it by a copy with that part changed.
    int Major() const { return _Version.Major; }
    int Minor() const { return _Version.Minor; }
    int Patch() const { return _Version.Patch; }
    int Build() const { return _Version.Build; }
    void SetMajor(int major) { _Version = _Version.WithMajor(major); }
    void SetMinor(int minor) { _Version = _Version.WithMinor(minor); }
    void SetPatch(int patch) { _Version = _Version.WithPatch(patch); }
    void SetBuild(int build) { _Version = _Version.WithBuild(build); }
    std::string GetString(const VersionFormat& format) const { return _Version.GetString(format); }
    std::string GetString(int depth, std::string prefix, std::string zeros) const {
        return _Version.GetString(depth, std::move(prefix), std::move(zeros));
    }
    int GetCode(const BundleCodeFormat& format) const { return _Version.GetCode(format); }
    int GetCode(int patchDigits, int minorDigits) const { return _Version.GetCode(patchDigits, minorDigits); }
    int CompareTo(const Version& other, Version::Category mostSpecific = Version::Category::Build) const {
        return _Version.CompareTo(other, mostSpecific);
    }

private:
    Version _Version;
};

}  // namespace Korrin
