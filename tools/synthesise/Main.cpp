// synthesise RECIPE.sound OUTPUT.wav: the build runs this for every recipe under content/. See docs/sound.md.

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "synthesise/Render.h"

namespace {

int Fail(const std::string& message) {
    fmt::print(stderr, "{}\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("Usage: synthesise RECIPE.sound OUTPUT.wav");
    std::ostringstream recipe;
    // Inserting an unopened or empty file sets the stream's fail bit, so one test catches both.
    if (!(recipe << std::ifstream(argv[1]).rdbuf())) return Fail(fmt::format("{}:1: missing or empty", argv[1]));

    try {
        // The sound is finished before the output is opened, so a bad recipe leaves an older file
        // untouched.
        const std::string wave = Synthesise::Render(Synthesise::Recipe::Parse(recipe.str())).Encode();
        // The flush makes a failed write show in the stream's state before it is tested.
        if (!(std::ofstream(argv[2], std::ios::binary) << wave << std::flush)) {
            return Fail(fmt::format("{}: cannot be written", argv[2]));
        }
    } catch (const Synthesise::RecipeError& error) {
        return Fail(fmt::format("{}:{}: {}", argv[1], error.line, error.what()));
    }
    return 0;
}
