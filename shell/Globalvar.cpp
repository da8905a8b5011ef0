/*
 * Holds port 1, zero limits and no available ports until TFormMain starts.
 */
#include "shell/Globalvar.h"

QString StartDir;
int32_t iPort = 1;
double fHiLimit = 0;
double fLowLimit = 0;
int32_t TaskbarHeight = 0;
std::array<uint8_t, kProbedComPorts> ComPortAvailable{};
