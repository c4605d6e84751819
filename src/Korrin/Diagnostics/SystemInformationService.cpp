/*
 * Collects facts about the machine, the build, the display, the running scene and the GPU as
 * titled rows in named sections. CreateDefaultSet builds the rows, some with a value fixed at that
 * moment and some with a getter that is asked later. CreateReport builds a fresh set, reads each
 * row it keeps through InfoEntry::Value and can leave private rows out.
 */
#include "Korrin/Diagnostics/SystemInformationService.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Device/Accelerometer.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Engine/Device/SystemInfo.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Rendering/GpuInfo.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/FileUtils.h"

namespace Korrin::inline Debugging::inline Diagnostics {

namespace SystemInformationService {
namespace {

using Rows = std::vector<InfoEntry>;

// The 64-bit type makes the multiplication 64-bit too: 4096 megabytes are 4294967296 bytes, more
// than 32 bits can hold.
constexpr int64_t MEGABYTE = 1 << 20;

// The type of `value` picks the overload of Create: a plain value is fixed now, a function is kept
// and asked at each read.
InfoEntry Row(std::string title, auto value) {
    return InfoEntry::Create(std::move(title), std::move(value));
}

// The device name goes to Create directly because Row has no way to pass the private mark, which
// keeps it out of a report made without private rows.
Rows SystemRows() {
    return {Row("Operating System", SystemInfo::OperatingSystem()),
            InfoEntry::Create("Device Name", SystemInfo::DeviceName(), true),
            Row("Device Type", InfoEnum::Of(SystemInfo::GetDeviceType())),
            Row("Device Model", SystemInfo::DeviceModel()),
            Row("CPU Type", SystemInfo::ProcessorType()),
            Row("CPU Count", SystemInfo::ProcessorCount()),
            Row("System Memory", GetBytesReadable(SystemInfo::SystemMemoryMegabytes() * MEGABYTE))};
}

Rows EngineRows() {
    // The engine is built with the game, in one edition, and runs from wherever it was put.
    return {Row("Version", BuildInfo::Version()),
            Row("Debug", Debug::IsDebugBuild()),
            Row("Engine Pro", false),
            Row("System Language", SystemInfo::SystemLanguage()),
            Row("Platform", InfoEnum::Of(CURRENT_PLATFORM)),
            Row("Install Mode", "Unknown"),
            Row("Sandbox", "Unknown"),
            Row("Native Code", "Yes"),
            Row("Application Version", BuildInfo::Version())};
}

// These rows hold functions, since size, mode and orientation can change while a view keeps the
// set. A square screen, with an aspect of exactly 1, reads as Portrait.
Rows DisplayRows() {
    return {Row("Resolution", [] { return fmt::format("{}x{}", Screen::Width(), Screen::Height()); }),
            Row("DPI", [] { return Screen::Dpi(); }), Row("Fullscreen", [] { return Screen::IsFullScreen(); }),
            Row("Fullscreen Mode", [] { return InfoEnum::Of(Screen::GetFullScreenMode()); }),
            Row("Orientation", [] { return Screen::Aspect() > 1 ? "Landscape" : "Portrait"; })};
}

Rows RuntimeRows() {
    const auto currentLevel = [] {
        const std::vector<std::string> keys = Assets::KeysOf(TypeOf<SceneAsset>());
        const auto found = std::ranges::find(keys, Scene::Active().Key());
        // The index is the scene's position among the scene asset keys, counted from 0, so the
        // third key gives 2. A scene whose key is not listed gives -1.
        return fmt::format("{} (Index: {})", Scene::Active().Name(), found == keys.end() ? -1 : found - keys.begin());
    };
    return {Row("Play Time", [] { return static_cast<float>(Time::RealtimeSinceStartup()); }),
            Row("Level Play Time", [] { return static_cast<float>(Scene::Active().Age()); }),
            Row("Current Level", currentLevel),
            // The engine draws at one quality, the first and only level.
            Row("Quality Level", [] { return fmt::format("{} ({})", "Default", 0); })};
}

Rows FeatureRows() {
    return {Row("Location", false), Row("Accelerometer", Accelerometer::IsPresent()), Row("Gyroscope", false),
            Row("Vibration", Device::SupportsVibration()), Row("Audio", true)};
}

// The values are copied into the rows at once, so no row depends on `gpu` after the call.
Rows GraphicsDeviceRows(const GpuInfo& gpu) {
    // The driver does not tell how much memory it has.
    return {Row("Device Name", gpu.Name), Row("Device Vendor", gpu.Vendor), Row("Device Version", gpu.Version),
            Row("Graphics Memory", GetBytesReadable(0)), Row("Max Tex Size", gpu.MaxTextureSize)};
}

Rows GraphicsFeatureRows(const GpuInfo& gpu) {
    // The levels build on each other: 31 sets es30 and es31 but not es32, so compute shaders read
    // as true and cubemap arrays as false.
    const bool es30 = gpu.Level >= 30, es31 = gpu.Level >= 31, es32 = gpu.Level >= 32;
    // Looks for a piece of the extension text, so the vendor prefix does not matter:
    // `GL_ARB_sparse_texture` and `GL_EXT_sparse_texture` both match `_sparse_texture`.
    const auto has = [&](std::string_view extension) { return Strings::Contains(gpu.Extensions, extension); };
    return {Row("UV Starts at top", false),
            Row("Shader Level", gpu.Level),
            Row("Multi Threaded", false),
            Row("Hidden Service Removal (GPU)", false),
            Row("Uniform Array Indexing (Fragment Shaders)", es30),
            Row("Shadows", es30),
            Row("Raw Depth Sampling (Shadows)", es30),
            Row("Motion Vectors", false),
            Row("Cubemaps", es30),
            Row("Image Effects", es30),
            Row("3D Textures", es30),
            Row("2D Array Textures", es30),
            Row("3D Render Textures", es30),
            Row("Cubemap Array Textures", es32),
            Row("Copy Texture Support", es32 ? "Basic" : "None"),
            Row("Compute Shaders", es31),
            Row("Instancing", es30),
            Row("Hardware Quad Topology", false),
            Row("32-bit index buffer", es30),
            Row("Sparse Textures", has("_sparse_texture")),
            Row("Render Target Count", gpu.MaxRenderTargets),
            Row("Separated Render Targets Blend", es32),
            Row("Multisampled Textures", gpu.MaxSamples),
            Row("Texture Wrap Mirror Once", has("_mirror_clamp_to_edge") ? 1 : 0),
            Row("Reversed Z Buffer", false)};
}

}  // namespace

// Wraps the fixed value in a getter that returns a copy of it, so Value needs no second path for
// rows of this kind.
InfoEntry InfoEntry::Create(std::string title, InfoValue value, bool isPrivate) {
    return Create(std::move(title), [value] { return value; }, isPrivate);
}

InfoEntry InfoEntry::Create(std::string title, std::function<InfoValue()> getter, bool isPrivate) {
    InfoEntry entry;
    entry.Title = std::move(title);
    entry.IsPrivate = isPrivate;
    entry._valueGetter = std::move(getter);
    return entry;
}

// Runs the getter anew at each call. A getter that throws yields a text with the type of the
// error, so one failing row does not cost the reader the others. This covers getters only: what
// the row builders read directly runs outside this try.
InfoValue InfoEntry::Value() const {
    try {
        return _valueGetter();
    } catch (const std::exception& error) {
        return fmt::format("Error ({})", ShortTypeName(typeid(error)));
    } catch (...) {
        // Whatever was thrown: a report is read while something is already wrong.
        const std::type_info* thrown = CurrentExceptionType();
        return fmt::format("Error ({})", thrown ? ShortTypeName(*thrown) : "unknown");
    }
}

Report CreateReport(bool includePrivate) {
    Report report;
    // The loop keeps the temporary set alive until it ends, so the references to sections and rows
    // stay valid inside it.
    for (const auto& [section, rows] : CreateDefaultSet()) {
        // Creates the section before any row is looked at, so one whose rows are all private still
        // appears, empty.
        auto& values = report[section];
        for (const InfoEntry& row : rows) {
            // Skipped before Value is called, so the getter of an unwanted private row does not
            // run.
            if (!includePrivate && row.IsPrivate) continue;
            // Titles must be unique within their section only: `Device Name` stands in both System
            // and Graphics - Device. A repeated title ends the whole report with an exception
            // instead of quietly dropping a row.
            if (!values.emplace(row.Title, row.Value()).second)
                throw std::invalid_argument(fmt::format("A row titled '{}' is already in '{}'", row.Title, section));
        }
    }
    return report;
}

OrderedMap<std::string, Rows> CreateDefaultSet() {
    OrderedMap<std::string, Rows> set;
    set["System"] = SystemRows();
    // With an unknown status the section is left out altogether, so readers cannot count on
    // finding Battery.
    if (const BatteryStatus status = SystemInfo::GetBatteryStatus(); status != BatteryStatus::Unknown) {
        set["Battery"] = {Row("Status", InfoEnum::Of(status)), Row("Battery Level", SystemInfo::BatteryLevel())};
    }
    set["Engine"] = EngineRows();
    set["Display"] = DisplayRows();
    set["Runtime"] = RuntimeRows();
    set["Features"] = FeatureRows();
    // One query serves both graphics sections, so they describe the same state of the driver.
    const GpuInfo gpu = GpuInfo::Query();
    set["Graphics - Device"] = GraphicsDeviceRows(gpu);
    set["Graphics - Features"] = GraphicsFeatureRows(gpu);
    return set;
}

std::string GetBytesReadable(int64_t bytes) {
    return FileUtils::GetReadableBytesSize(bytes);
}

}  // namespace SystemInformationService

}  // namespace Korrin::inline Debugging::inline Diagnostics
