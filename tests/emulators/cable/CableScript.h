#pragma once
// Scripts for the cable emulator: one directive a line, "#" starts a comment.
//
//   delay MS                  wait MS before each answer from now on
//   frame HEX [COUNT]         the 20 LCD bytes L0..L19 as 40 hex digits, for COUNT live requests
//   reading KEY=VALUE...      a frame built from a reading, keys: main, exp, code, sub, subexp,
//                             subcode, status (texts in double quotes when they hold blanks),
//                             lowbat (no value), count; laid out as the cable's series lights its
//                             display (CableEmulator::SetSeries)
//   silent [COUNT]            no answer to COUNT live requests
//   partial REPORTS [COUNT]   only the first REPORTS (0 to 2) reports of the reply
//   unplug [MS]               the cable is unplugged; plugged back after MS (never without MS)
//   badsum [COUNT]            the next COUNT memory blocks carry a wrong checksum
//   memory FILE               the memory image the block commands read (relative to the script)
//   version HEX               the cable's version number, for example 0123
//   serial HEX                the 8 serial-number bytes, first byte first
//   loop | hold               at the end start again (the default) or keep the last frame
#include "tests/emulators/cable/CableEmulator.h"

#include "tests/emulators/common/ScriptWords.h"

#include <filesystem>
#include <istream>

namespace emulator {

// Queues the script's frames and faults; throws ScriptError at the first bad line.
void LoadScript(CableEmulator& cable, std::istream& script, const std::filesystem::path& directory = {});

// A round of readings across the functions of the cable's meter series, sub display and low battery
// included, each held for `polls` live requests; the emulator plays it in a loop.
void LoadBuiltInRound(CableEmulator& cable, int polls = 40);

} // namespace emulator
