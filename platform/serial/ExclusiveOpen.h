#pragma once
// Opening a terminal device for the sole use of this process: TIOCEXCL keeps out other opens, and an
// advisory lock keeps out the programs of the family that hold the rights to pass TIOCEXCL.
#include <string>

namespace serial {

// A non-blocking descriptor of the device, never 0, 1 or 2; -1 when the path is no terminal, is
// missing, or is held by someone else.
int OpenExclusive(const std::string& path);
// The descriptor moved above the standard streams' numbers (closing the one given), or -1: a
// port's descriptor is never 0, which stands for "no port" in the link code, nor takes the place of
// a standard stream that happened to be closed.
int AboveStandardStreams(int fd);
// Gives the device up again and closes the descriptor.
void CloseExclusive(int fd);

} // namespace serial
