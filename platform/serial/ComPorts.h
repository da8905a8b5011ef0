#pragma once
// The COM port names of the original mapped to device paths. By default COM1, COM2, ... are the
// serial devices present, USB adapters first, then built-in ports; DMM_SERIAL_PORTS, a
// comma-separated list of paths, overrides the table (position n for COMn; an empty position leaves
// that port without a device; "unix:PATH" is the socket of a serial-meter emulator).
#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxComPorts = 10;
// The highest port number a program may name through the device namespace ("COM127").
constexpr int kHighestComPort = 127;

// The port names the programs show and store: entry n (1 to 10) names port n; entry 0 names none.
constexpr std::array<std::string_view, kMaxComPorts + 1> PortNames = {
    "", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"};

// Up to kHighestComPort devices, COM1 first.
std::vector<std::string> ComPortTable();
// The device behind COMn (n from 1), or empty when the table has none.
std::string ComPortDevice(int n);
// Opens COMn for reading and writing, exclusive, and closes it again: true when that worked. The
// port's settings are left alone.
bool ProbeComPort(int n);
// The numbers from 1 to highest whose ports open now, each probed as ProbeComPort does.
std::vector<int> OpenableComPorts(int highest);
