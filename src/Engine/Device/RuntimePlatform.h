#pragma once

namespace Engine {

/// The systems that content and remote data can tell apart.
enum class RuntimePlatform { Linux, Android, Ios, Windows, MacOs, Web };

inline constexpr RuntimePlatform CURRENT_PLATFORM = RuntimePlatform::Linux;

}  // namespace Engine
