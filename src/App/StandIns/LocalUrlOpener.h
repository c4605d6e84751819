#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Json/Json.h"

namespace App {

/// What a phone would have opened outside the game: every address that the game handed to the system in this run.
class LocalUrlOpener final : public Engine::Object {
public:
    static void Install();
    /// `state`'s `device`: the addresses `opened` and the `clipboard`.
    static Engine::Json Describe();

private:
    void OnOpened(const std::string& url) { _opened.push_back(url); }

    std::vector<std::string> _opened;
};

}  // namespace App
