#pragma once
// Start-up globals that several windows share.
#include <QString>
#include <array>
#include <cstdint>

constexpr int kProbedComPorts = 8;

extern QString StartDir; // the current directory at start-up; holds the settings and temporary files
extern int32_t iPort;    // serial port number, 1 to 8
extern double fHiLimit;  // the comparator's limits as read at start-up
extern double fLowLimit;
extern int32_t TaskbarHeight;
extern std::array<uint8_t, kProbedComPorts> ComPortAvailable; // entry n-1: COMn opened at start-up
