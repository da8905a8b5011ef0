#pragma once
// The COM port names of the original mapped to device paths. By default COM1, COM2, ... are the
// serial devices present, USB adapters first, then built-in ports; DMM_SERIAL_PORTS, a
// comma-separated list of paths, overrides the table (position n for COMn).
#include <string>
#include <vector>

constexpr int kMaxComPorts = 10;

std::vector<std::string> ComPortTable();
// The device behind COMn (n from 1), or empty when the table has none.
std::string ComPortDevice(int n);
// Opens COMn for reading and writing, exclusive, and closes it again: true when that worked.
bool ProbeComPort(int n);
