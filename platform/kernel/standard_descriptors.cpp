// Filling closed standard descriptors; see standard_descriptors.h.
#include "platform/kernel/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void OpenClosedStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is this one, since those below it are open by now. Not
        // close-on-exec: a child is owed the same three.
        const int opened = open("/dev/null", O_RDWR);
        if (opened < 0) return;  // nothing better to put there; the process goes on without
        if (opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

}  // namespace platform
