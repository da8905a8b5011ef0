// The meters the emulator plays, by name.
#include "tests/emulators/serial/Frame39w.h"
#include "tests/emulators/serial/Frame6232w.h"
#include "tests/emulators/serial/Frame71w.h"
#include "tests/emulators/serial/Frame73w.h"
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameK90.h"
#include "tests/emulators/serial/Meter.h"

namespace serialemu {

// Built on the first call and kept for the life of the program, so the reference and pointers into
// the table stay valid. MeterByName searches it.
const std::vector<MeterName>& MeterNames() {
    static const std::vector<MeterName> names = {
        {MeterKind::Pt94w95w, "94w95w", true},
        {MeterKind::Pt39w, "39w", true},
        {MeterKind::Pt73w, "73w", true},
        {MeterKind::K90, "k90", false},
        {MeterKind::Pt6232w, "6232w", false},
        {MeterKind::Pt71w, "71w", false},
    };
    return names;
}

// The whole name has to match, case included; an unknown one gives an empty optional, which the
// caller must check.
std::optional<MeterKind> MeterByName(const std::string& name) {
    for (const auto& entry : MeterNames())
        if (name == entry.name) return entry.kind;
    return std::nullopt;
}

// Without a default label a compiler can warn about a kind added to the enum but not here.
std::unique_ptr<Meter> MakeMeter(MeterKind kind) {
    switch (kind) {
    case MeterKind::Pt94w95w:
        return pt94w95w::MakeMeter();
    case MeterKind::Pt39w:
        return pt39w::MakeMeter();
    case MeterKind::Pt73w:
        return pt73w::MakeMeter();
    case MeterKind::K90:
        return k90::MakeMeter();
    case MeterKind::Pt6232w:
        return pt6232w::MakeMeter();
    case MeterKind::Pt71w:
        return pt71w::MakeMeter();
    }
    return nullptr;
}

} // namespace serialemu
