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

/// What a version and a version asset both answer.
class IVersion {
public:
    virtual int Major() const = 0;
    virtual int Minor() const = 0;
    virtual int Patch() const = 0;
    virtual int Build() const = 0;
    virtual void SetMajor(int major) = 0;
    virtual void SetMinor(int minor) = 0;
    virtual void SetPatch(int patch) = 0;
    virtual void SetBuild(int build) = 0;
    virtual std::string GetString(int depth, std::string prefix, std::string zeros) const = 0;
    virtual std::string GetString(const VersionFormat& format) const = 0;
    virtual int GetCode(int patchDigits, int minorDigits) const = 0;
    virtual int GetCode(const BundleCodeFormat& bundleFormat) const = 0;
    /// -1, 0 or 1, part by part from the major one.
    virtual int CompareTo(const IVersion& other) const = 0;
    /// All four parts are equal, whatever holds them.
    virtual bool Equals(const IVersion& other) const = 0;

protected:
    constexpr IVersion() = default;
    constexpr IVersion(const IVersion&) = default;
    constexpr IVersion& operator=(const IVersion&) = default;
    ~IVersion() = default;
};

/// major.minor.patch.build
struct Version final : IVersion {
    REFLECTED_STRUCT(Version);

    enum class Category { Major, Minor, Patch, Build };

    static const Version ZERO_VERSION;

    constexpr Version() = default;
    constexpr Version(int major, int minor = 0, int patch = 0, int build = 0)
        : _Major(major), _Minor(minor), _Patch(patch), _Build(build) {}
    /// The four parts of any version.
    explicit Version(const IVersion& other) : Version(other.Major(), other.Minor(), other.Patch(), other.Build()) {}
    constexpr Version(const Version&) = default;
    constexpr Version& operator=(const Version&) = default;

    int Major() const override { return _Major; }
    int Minor() const override { return _Minor; }
    int Patch() const override { return _Patch; }
    int Build() const override { return _Build; }
    void SetMajor(int major) override { _Major = major; }
    void SetMinor(int minor) override { _Minor = minor; }
    void SetPatch(int patch) override { _Patch = patch; }
    void SetBuild(int build) override { _Build = build; }
    Version GetCopy() const { return *this; }

    /// Parts that are missing are 0. Throws for a part that is not an integer.
    static Version FromBaseString(std::string_view text);
    /// "1.2.3.4"
    std::string ToBaseString() const;
    std::string GetString(const VersionFormat& format) const override;
    std::string GetString(int depth, std::string prefix, std::string zeros) const override;
    /// Appends one part with leading zeros up to `fillZeros` digits.
    static void WriteVersion(std::string& builder, int version, int fillZeros);
    int GetCode(const BundleCodeFormat& format) const override {
        return GetCode(format.PatchDigits(), format.MinorDigits());
    }
    int GetCode(int patchDigits, int minorDigits) const override;
    int GetHashCode() const;

    Version WithMajor(int major) const { return {major, _Minor, _Patch, _Build}; }
    Version WithMinor(int minor) const { return {_Major, minor, _Patch, _Build}; }
    Version WithPatch(int patch) const { return {_Major, _Minor, patch, _Build}; }
    Version WithBuild(int build) const { return {_Major, _Minor, _Patch, build}; }

    int CompareTo(const IVersion& other) const override { return CompareTo(other, Category::Build); }
    /// -1, 0 or 1, looking no further than that part.
    int CompareTo(const IVersion& other, Category mostSpecific) const;
    bool Equals(const IVersion& other) const override { return CompareTo(other) == 0; }
    int CompareTo(const Version& other) const { return CompareTo(static_cast<const IVersion&>(other)); }
    // Ordered part by part; Equals also answers any other kind of version.
    bool operator==(const Version& other) const { return Equals(other); }
    bool operator<(const Version& other) const { return CompareTo(other) < 0; }
    bool operator>(const Version& other) const { return CompareTo(other) > 0; }
    bool operator<=(const Version& other) const { return CompareTo(other) <= 0; }
    bool operator>=(const Version& other) const { return CompareTo(other) >= 0; }

private:
    static const std::array<int Version::*, 4> PARTS;

    int _Major = 0;
    int _Minor = 0;
    int _Patch = 0;
    int _Build = 0;
};

/// A version as an asset. It can be passed wherever a Version is expected.
class GameVersion : public Asset, public IVersion {
    REFLECTED(GameVersion);

public:
    const Version& GetVersion() const { return _Version; }
    /// Takes a copy of the four parts.
    void SetVersion(const IVersion& version) { _Version = Version(version); }
    explicit operator const Version&() const { return _Version; }

    // A version's own members, answered by the one held: writing a part replaces it by a copy with that part changed.
    int Major() const override { return _Version.Major(); }
    int Minor() const override { return _Version.Minor(); }
    int Patch() const override { return _Version.Patch(); }
    int Build() const override { return _Version.Build(); }
    void SetMajor(int major) override { _Version = _Version.WithMajor(major); }
    void SetMinor(int minor) override { _Version = _Version.WithMinor(minor); }
    void SetPatch(int patch) override { _Version = _Version.WithPatch(patch); }
    void SetBuild(int build) override { _Version = _Version.WithBuild(build); }
    std::string GetString(const VersionFormat& format) const override { return _Version.GetString(format); }
    std::string GetString(int depth, std::string prefix, std::string zeros) const override {
        return _Version.GetString(depth, std::move(prefix), std::move(zeros));
    }
    int GetCode(const BundleCodeFormat& format) const override { return _Version.GetCode(format); }
    int GetCode(int patchDigits, int minorDigits) const override { return _Version.GetCode(patchDigits, minorDigits); }
    int CompareTo(const IVersion& other) const override { return _Version.CompareTo(other); }
    int CompareTo(const IVersion& other, Version::Category mostSpecific) const {
        return _Version.CompareTo(other, mostSpecific);
    }
    bool Equals(const IVersion& other) const override { return _Version.Equals(other); }

private:
    Version _Version;
};

}  // namespace Korrin
