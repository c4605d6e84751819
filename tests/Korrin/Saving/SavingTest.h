#pragma once

#include "Engine/Storage/Files.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Saving/Storage/Crypt.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {

/// A KorrinTest whose saves are encrypted, and which can reboot.
class SavingTest : public KorrinTest {
public:
    static constexpr const char* SALT = "PinchOfSalt";
    static constexpr const char* PASSWORD = "Sesame";

    SavingTest() {
        AddContent("Boot", "scene: [{name: Game, components: [!DefaultGame {}]}]");
        AddContent("Settings",
                   fmt::format("!Settings\nSections:\n  - !ApplicationSettings {{FirstScene: Boot}}\n"
                               "  - !SaveSettings {{Salt: {0}, ContainersPassword: {1}, TimersPassword: {1}}}",
                               SALT, PASSWORD));
    }

    void Restart() {
        KorrinTest::Restart();
        LoadGlobalData();
    }
    void Reboot() {
        Await(GameRebootUtility::RebootAsync());
        LoadGlobalData();
    }

    std::filesystem::path PathOf(const std::string& file) const { return SaveDirectory() / file; }
    /// What is on the disk this instant, decrypted; empty when there is no file.
    std::string OnDisk(const std::string& file) const {
        const std::optional<std::string> bytes = Files::Read(PathOf(file));
        return bytes ? Crypt(PASSWORD, SALT).Decrypt(*bytes).value_or("undecipherable") : "";
    }
    /// The same, once the writer has caught up.
    std::string Written(const std::string& file) const {
        SaveWriter::Instance().Flush();
        return OnDisk(file);
    }
    void PutOnDisk(const std::string& file, const std::string& text) const {
        Files::Write(PathOf(file), Crypt(PASSWORD, SALT).Encrypt(text));
    }
};

}  // namespace Korrin
