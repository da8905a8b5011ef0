#pragma once
// The import window's text export: a header line, then one line per sample of each session
// exported, numbered from 1 in every session; fields joined by "," without quoting.
#include "import/ImportSessions.h"

#include <span>
#include <string>

std::string ImportCsvHeader();
// Five fields for a main reading only, eight with a sub reading. k is the 0-based sample index.
std::string ImportCsvLine(int k, const SampleNode& node);
// Header and the lines of sessions first..last (1-based, kept inside the sessions held), each
// ended by CR LF.
std::string ImportCsvText(std::span<const TSampleList> sessions, int first, int last);
