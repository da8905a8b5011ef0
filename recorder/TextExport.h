#pragma once
// The recorder's text export: comma-separated lines of the samples of a range of chart pages, under
// a header line, each line ending with CR LF. The texts go out byte for byte as the records hold them.
#include "recorder/Globalvar.h"
#include "records/SampleNode.h"

#include <QString>
#include <cstdint>
#include <string>

// The samples [First, End) of one chart page; empty when First == End.
struct TPageSamples {
    int32_t First = 0;
    int32_t End = 0;
};

// Pages hold pointsPerPage samples and are counted from the newest sample: page pageCount holds the
// newest ones, page 1 what is left. Never reaches outside 0 .. count - 1, for any page number.
TPageSamples PageSamples(int32_t count, int32_t pageCount, int32_t page, int32_t pointsPerPage = 200);

// "#item,Time,MainData,MainUnit,MainFunc,Sub Data,SubUnit,SubFunc" with its CR LF.
std::string TextExportHeader();

// How the sub columns are written: with the degree rules of the temperature codes (as the main
// columns), or plain for every code (display text; unit text with its mode tag).
enum class TSubColumns { DegreeRules, Plain };

// Appends the line of the sample at buffer index `index`, with its CR LF: five fields, or eight when
// the node holds a sub reading.
void AppendTextExportLine(std::string& out, int32_t index, const SampleNode& node,
                          TSubColumns sub = TSubColumns::DegreeRules);

// The header and the lines of the pages firstPage to lastPage of buffer (none when firstPage >
// lastPage). Pages outside 1 .. pageCount hold no samples.
std::string BuildTextExport(const TSampleList& buffer, int32_t pageCount, int32_t firstPage, int32_t lastPage,
                            TSubColumns sub = TSubColumns::DegreeRules);

// Writes text to path, replacing the file; an existing file is replaced only once the whole text is
// written. False with the system's reason in *error when the file cannot be created or written.
bool WriteTextFile(const QString& path, const std::string& text, QString* error);
