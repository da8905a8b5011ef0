/*
 * Writes sessions as comma-separated text, copying the texts stored in the records instead of
 * formatting values anew. ImportCsvText limits the session range and adds the line ends; the
 * header and line functions return bare lines.
 */
#include "import/ImportCsv.h"

#include "link/FunctionCode.h"
#include "records/FixedText.h"

#include <algorithm>

namespace {

constexpr const char* kHeaderNames[] = {"#item",    "Time",     "MainData", "MainUnit",
                                        "MainFunc", "Sub Data", "SubUnit",  "SubFunc"};
constexpr const char* kOhmText = "Ohm";
constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string ImportCsvHeader() {
    std::string line;
    for (const char* name : kHeaderNames) {
        if (!line.empty()) line += ',';
        line += name;
    }
    return line;
}

std::string ImportCsvLine(int k, const SampleNode& node) {
    const TRecord& m = node.Main;
    std::string line = std::to_string(k + 1);
    line += ',';
    line += FixedText(m.TimeStr);
    line += ',';
    line += FixedText(m.DisplayStr);
    line += ',';
    // PrefixStr lands in the MainUnit column and the unit in MainFunc.
    line += FixedText(m.PrefixStr);
    line += ',';
    // For an ohm code the word replaces the whole UnitStr, with anything that follows the unit in
    // it.
    line += fc::IsOhm(m.Code) ? std::string(kOhmText) : std::string(FixedText(m.UnitStr));
    if (const TRecord* s = SubRecordOf(node)) {
        line += ',';
        line += FixedText(s->DisplayStr);
        line += ',';
        line += FixedText(s->PrefixStr);
        line += ',';
        line += FixedText(s->UnitStr);
    }
    return line;
}

std::string ImportCsvText(std::span<const TSampleList> sessions, int first, int last) {
    std::string text = ImportCsvHeader() + kLineEnd;
    // With three sessions, 0 to 99 becomes 1 to 3. A first above last leaves only the header.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(sessions.size()));
    for (int s = first; s <= last; ++s) {
        const TSampleList& session = sessions[static_cast<std::size_t>(s - 1)];
        for (int k = 0; k < session.Count(); ++k) text += ImportCsvLine(k, session[k]) + kLineEnd;
    }
    return text;
}
