// A process started with standard input, output or error closed (by a careless launcher, or on
// purpose) would hand those numbers to the first files it opens: the X connection, a socket, an
// output file under construction, which a later printf or read of stdin would then reach. Each
// program opens /dev/null on whichever of the three is closed before it opens anything else.
// Leans on POSIX alone.
#pragma once

namespace platform {

// Descriptors 0, 1 and 2 that are closed are opened on /dev/null; open ones are left alone.
void OpenClosedStandardDescriptors();

}  // namespace platform
