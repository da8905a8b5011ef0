#pragma once
// Scripts for the serial emulator: one directive a line, "#" starts a comment, texts with blanks
// in double quotes (main=" 0.L "). Every meter knows these steps, which a streaming meter plays
// whenever its line is free and a polled meter one for each request it answers:
//
//   reading KEY=VALUE... [count=N]   a frame built from a reading (the keys of each meter below)
//   frame HEX [COUNT]                a raw frame, its bytes in hex
//   silent [COUNT]                   no frame: the line stays quiet a frame's time, or a request
//                                    goes unanswered
//   pause MS                         the line stays quiet; a polled meter answers nothing meanwhile
//   noise COUNT                      COUNT random bytes that start no frame
//   short BYTES [COUNT]              the last frame cut after BYTES bytes
//   gap AT MS [COUNT]                the last frame with a pause of MS after its first AT bytes
//   hangup [MS]                      the line goes, as a cable pulled out; back after MS
//   delay MS                         from now on a polled meter waits MS before each answer
//   pace FACTOR                      bytes go out FACTOR (1 to 1000) times faster than the baud
//                                    rate, at once (long memory reads in tests)
//   order ascending|reversed|shuffled  the order of a streaming frame's bytes from now on
//   loop | hold                      at the end start again (the default) or keep the last frame
//
// 94w/95w (9600 8N1, 31-byte frames, the sync byte first):
//   reading main="1.234" sub="16.00" code=0x5 prefix=k|M hz lowbat vfd loz
//     main: four characters, "-" in front, points before digits 2 to 4 ("O" shows as 0);
//     sub: digit 1 "1" or blank, unit letters in digits 3 and 4 ("  uA", "  nF", "   F");
//     code: annunciators by function-code bit: AC 0x1, DC 0x2, V 0x4, F 0x8, 0x10, ohm 0x80,
//     0x100, A 0x200; hz: the sub display shows hertz.
//
// 39w (9600 8N1, 15 position-tagged bytes, the frame mark at position 0):
//   reading main="1.234" code=0x6 prefix=n|u|m|k|M lowbat
//     main: as the 94w/95w's, a "C" or "F" in digit 4 for degrees; code: AC 0x1, DC 0x2, V 0x4,
//     F 0x8, ohm 0x80, 0x100, A 0x200, Hz 0x400, 0x2000.
//
// 73w (2400 8N1, 16 position-tagged bytes, no frame mark):
//   reading main="123.4" code=0x204 k pf=0.87 lowbat
//     main: one point at most; code: AC 0x1, V 0x4, ohm 0x80, 0x100, A 0x200, Hz 0x400,
//     % 0x800, 0x10000, 0x20000, W 0x40000; k: the kilo annunciator; pf: the power factor.
//
// k90 (9600 8N1, a 20-byte frame for each RTS pulse, sent when RTS falls):
//   reading main="1234" sub="0.87" pf|hr|vline code=0x40001 k lowbat phases=123 lags hold peak 4w
//           tail=HEX18
//     main: four characters, points between digits, words ("Strt", "PAUS", "Auto"; S shows as 5);
//     sub: three characters, "PF" (pf, its point after digit 1 is fixed), "Hr." (hr) or
//     "V-Line" (vline), plain digits otherwise (THD% when the code says so); code: AC 0x1, V 0x4,
//     ohm 0x80, 0x100, A 0x200, Hz 0x400, % 0x800, 0x10000, reactive 0x20000, W 0x40000,
//     three-phase 0x80000, energy 0x100000, low battery 0x80000000; k: the exponent grows by 3;
//     phases: the phase indication with L1 to L3; tail: the bytes B11 to B19 (zero otherwise).
//
// 6232w (3906 7N1, command/echo: each command byte answered with two bytes, the second the echo;
// the attention byte 0x5A and a command twice bring its data; 0x7E aborts). The steps above are
// the answers to the display command 0x42; silent leaves the frame out after the echoes, pause
// keeps the meter deaf. Besides:
//   reading main="4.000" code=0x6 prefix=n|u|m|k|M lowbat
//     main: a point after any digit; code: AC 0x1, DC 0x2, V 0x4, F 0x8, 0x10, ohm 0x80, 0x100,
//     A 0x200, Hz 0x400, % 0x800 (degrees from a "C" or "F" in digit 4).
//   model NUMBER | model raw=BYTE     the model byte of 320, 324 (the default), 327, 620, 623,
//                                     626, 629 or 0, or any byte
//   status logging | idle | HEX12     the six status bytes (logging: the meter's logger runs)
//   echo one|none|wrong [at=BYTE] [count=N]   the next N command bytes (those equal to BYTE)
//                                     answered with one byte, none or a wrong echo
//   cut BYTES [at=BYTE] [count=N]     the data of the next N model, status or memory commands
//                                     (those of BYTE) cut after BYTES bytes
//   logger function=F alt freq page=P end=S   a new memory and its header; page and end pointer
//                                     follow from the records unless given
//   record r0=R value=V r1=I neg ol r2= .. r5= count=N   logged readings, oldest first
//   memory FILE                       the memory image as the meter sends it, instead
//
// 71w (2400 8N1; a short RTS pulse brings a 17-byte frame when RTS falls, RTS raised for a second
// the max/min dump):
//   reading main="123.4" code=0x5 k lowbat
//     main: one point at most; code: AC 0x1, V 0x4, ohm 0x80, 0x100, A 0x200, Hz 0x400, % 0x800;
//     k: the kilo annunciator.
//   dump function=F variant=V hz dashes length=L   the dump's header (function 0 amperes, 1 volts,
//                                     2 temperature, 3 ohms); L is 70 + 6 per pair unless given
//   pair max=N min=N r=R maxr=R minr=R maxol minol maxneg minneg raw=HEX12 count=N
//                                     max/min pairs, a minute apart, oldest first
//   dumpfault badsum|silent|cut BYTES [COUNT]   the next COUNT dumps with a wrong checksum, none
//                                     at all, or only their first BYTES bytes
#include "tests/emulators/serial/Meter.h"

#include <filesystem>
#include <istream>

namespace serialemu {

// Reads a script into the meter; throws ScriptError at the first bad line.
void ReadScript(Meter& meter, std::istream& script, const std::filesystem::path& directory = {});

} // namespace serialemu
