#pragma once

#include <filesystem>
#include <vector>

#include "Engine/Storage/Files.h"

namespace Engine {

/// While it lives, copies the folder at each moment of a group write at which a crash could strike, so that a test can
/// see what every kill of the game would have left behind. One at a time.
class CrashSnapshots {
public:
    CrashSnapshots(std::filesystem::path folder, std::filesystem::path into)
        : _folder(std::move(folder)), _into(std::move(into)) {
        active = this;
        Files::SetCrashPointForTests([] { active->Take(); });
    }
    ~CrashSnapshots() {
        Files::SetCrashPointForTests(nullptr);
        active = nullptr;
    }
    CrashSnapshots(const CrashSnapshots&) = delete;
    CrashSnapshots& operator=(const CrashSnapshots&) = delete;

    /// In the order taken.
    const std::vector<std::filesystem::path>& Folders() const { return _taken; }

private:
    void Take() {
        const std::filesystem::path copy = _into / std::to_string(_taken.size() + 1);
        std::filesystem::create_directories(copy);
        std::filesystem::copy(_folder, copy, std::filesystem::copy_options::recursive);
        _taken.push_back(copy);
    }

    static inline CrashSnapshots* active = nullptr;
    std::filesystem::path _folder, _into;
    std::vector<std::filesystem::path> _taken;
};

}  // namespace Engine
