// The meters the emulator plays, by name.
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/Meter.h"

namespace serialemu {

const std::vector<MeterName>& MeterNames() {
    static const std::vector<MeterName> names = {
        {MeterKind::Pt94w95w, "94w95w"},
    };
    return names;
}

std::optional<MeterKind> MeterByName(const std::string& name) {
    for (const auto& entry : MeterNames())
        if (name == entry.name) return entry.kind;
    return std::nullopt;
}

std::unique_ptr<Meter> MakeMeter(MeterKind kind) {
    switch (kind) {
    case MeterKind::Pt94w95w:
        return pt94w95w::MakeMeter();
    }
    return nullptr;
}

} // namespace serialemu
