#pragma once

#include <array>
#include <compare>

#include "Korrin/Prelude.h"

namespace Korrin {

/// How a version is shown.
struct VersionFormat {
    REFLECTED_STRUCT(VersionFormat);

    VersionFormat() = default;
    VersionFormat(int depth, std::string prefix, std::string leadingZeros)
        : _Depth(depth), _Prefix(std::move(prefix)), _LeadingZeros(std::move(leadingZeros)) {}

    int Depth() const { return _Depth; }
    void SetDepth(int depth) { _Depth = depth; }
    const std::string& Prefix() const { return _Prefix; }
    void SetPrefix(std::string prefix) { _Prefix = std::move(prefix); }
    const std::string& LeadingZeros() const { return _LeadingZeros; }
    void SetLeadingZeros(std::string leadingZeros) { _LeadingZeros = std::move(leadingZeros); }

private:
    int _Depth = 3;  ///< How many parts, from 1 to 4.
    std::string _Prefix;
    std::string _LeadingZeros = "003";  ///< One digit per part, major first: its least width.
};

/// How a version is packed into a store's bundle code; each share is 0 to 3 digits.
struct BundleCodeFormat {
    REFLECTED_STRUCT(BundleCodeFormat);

    BundleCodeFormat() = default;
    BundleCodeFormat(int patchDigits, int minorDigits) : _PatchDigits(patchDigits), _MinorDigits(minorDigits) {}

    int PatchDigits() const { return _PatchDigits; }
    int MinorDigits() const { return _MinorDigits; }

private:
    int _PatchDigits = 3;
    int _MinorDigits = 3;
};

/// major.minor.patch.build
struct Version {
    REFLECTED_STRUCT(Version);

    enum class Category { Major, Minor, Patch, Build };

    static const Version ZERO_VERSION;

    constexpr Version() = default;
    constexpr Version(int major, int minor = 0, int patch = 0, int build = 0)
        : _Major(major), _Minor(minor), _Patch(patch), _Build(build) {}

    int Major() const { return _Major; }
    int Minor() const { return _Minor; }
    int Patch() const { return _Patch; }
    int Build() const { return _Build; }
    void SetMajor(int major) { _Major = major; }
    void SetMinor(int minor) { _Minor = minor; }
    void SetPatch(int patch) { _Patch = patch; }
    void SetBuild(int build) { _Build = build; }
    Version GetCopy() const { return *this; }

    /// Parts that are missing are 0. Throws for a part that is not an integer.
    static Version FromBaseString(std::string_view text);
    /// "1.2.3.4"
    std::string ToBaseString() const;
    std::string GetString(const VersionFormat& format) const;
    std::string GetString(int depth, std::string prefix, std::string zeros) const;
    /// Appends one part with leading zeros up to `fillZeros` digits.
    static void WriteVersion(std::string& builder, int version, int fillZeros);
    int GetCode(const BundleCodeFormat& format) const { return GetCode(format.PatchDigits(), format.MinorDigits()); }
    int GetCode(int patchDigits, int minorDigits) const;
    int GetHashCode() const;

    Version WithMajor(int major) const { return {major, _Minor, _Patch, _Build}; }
    Version WithMinor(int minor) const { return {_Major, minor, _Patch, _Build}; }
    Version WithPatch(int patch) const { return {_Major, _Minor, patch, _Build}; }
    Version WithBuild(int build) const { return {_Major, _Minor, _Patch, build}; }

    /// -1, 0 or 1, looking no further than that part.
    int CompareTo(const Version& other, Category mostSpecific = Category::Build) const;
    auto operator<=>(const Version&) const = default;

private:
    static const std::array<int Version::*, 4> PARTS;

    int _Major = 0;
    int _Minor = 0;
    int _Patch = 0;
    int _Build = 0;
};

/// A version as an asset. It can be passed wherever a Version is expected.
class GameVersion : public Asset {
    REFLECTED(GameVersion);

public:
    const Version& GetVersion() const { return _Version; }
    void SetVersion(const Version& version) { _Version = version; }
    operator const Version&() const { return _Version; }

    // A version's own members, answered by the one held: writing a part replaces it by a copy with that part changed.
    int Major() const { return _Version.Major(); }
    int Minor() const { return _Version.Minor(); }
    int Patch() const { return _Version.Patch(); }
    int Build() const { return _Version.Build(); }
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
