/*
 * Splits each line of the script into words and hands them to the meter with a line number counted
 * from 1, passing over lines that leave no words.
 */
#include "tests/emulators/serial/SerialScript.h"

#include <string>

namespace serialemu {

void ReadScript(Meter& meter, std::istream& script, const std::filesystem::path& directory) {
    std::string text;
    for (int line = 1; std::getline(script, text); ++line) {
        const auto words = emulator::SplitWords(text, line);
        if (!words.empty()) meter.Directive(words, line, directory);
    }
}

} // namespace serialemu
