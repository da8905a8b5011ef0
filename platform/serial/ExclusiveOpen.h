#pragma once
// Opening a terminal device for the sole use of this process: TIOCEXCL keeps out other opens, and an
// advisory lock keeps out the programs of the family that hold the rights to pass TIOCEXCL.
#include <string>

namespace serial {

// A non-blocking descriptor of the device, never 0, 1 or 2; -1 when the path is no terminal, is
// missing, or is held by someone else.
int OpenExclusive(const std::string& path);
// Gives the device up again and closes the descriptor.
void CloseExclusive(int fd);

} // namespace serial
