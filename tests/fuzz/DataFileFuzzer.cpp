// The recorder's data-file reader on hostile files of one kind (DMM_FUZZ_FILE_NAME gives the name,
// whose extension selects the kind), and the texts the recorder builds from what it read.
#include "recorder/DataListLine.h"
#include "recorder/DataLoggerFile.h"
#include "recorder/Globalvar.h"
#include "recorder/TextExport.h"
#include "tests/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral(DMM_FUZZ_FILE_NAME), data, size);
    TSampleList buffer;
    if (!ReadDataFile(path, buffer)) {
        if (!buffer.IsEmpty()) __builtin_trap(); // a failed read leaves nothing half-loaded
        return 0;
    }
    std::string text;
    for (int i = 0; i < buffer.Count(); ++i) {
        const std::string line = DataListLine(i, buffer[i]);
        text.append(line);
        AppendTextExportLine(text, i, buffer[i]);
    }
    return 0;
}
