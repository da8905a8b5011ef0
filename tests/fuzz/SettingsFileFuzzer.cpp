// The settings file read at start-up: whatever it holds gives settings that the program can use.
#include "shell/SettingsFile.h"
#include "tests/fuzz/FuzzFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Settings settings = ReadSettingsFile(fuzz::WriteInput(QStringLiteral("VUZEV.ini"), data, size));
    (void)FormatSettings(settings);
    return 0;
}
