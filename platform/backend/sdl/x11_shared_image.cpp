// A window's picture in shared memory; see x11_shared_image.h.
#include "platform/backend/sdl/x11_shared_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/sdl/x11_link.h"

namespace platform {

std::unique_ptr<X11SharedImage> X11SharedImage::Make(X11Link& link, Visual* visual, int depth,
                                                     int width, int height) {
    Display* display = link.Connection();
    if (width <= 0 || height <= 0 || !XShmQueryExtension(display)) return nullptr;
    auto shared = std::make_unique<X11SharedImage>(ConstructionKey{}, link);
    shared->visual = visual;
    XShmSegmentInfo& segment = shared->segment;
    shared->image =
        XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                        static_cast<unsigned>(width), static_cast<unsigned>(height));
    XImage* image = shared->image;
    if (!image || image->bits_per_pixel != 32 ||
        image->bytes_per_line != width * static_cast<int>(sizeof(Pixel))) {
        return nullptr;
    }
    segment.shmid =
        shmget(IPC_PRIVATE,
               static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height),
               IPC_CREAT | 0600);
    if (segment.shmid < 0) return nullptr;
    void* address = shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    shared->mapped = true;
    segment.shmaddr = image->data = static_cast<char*>(address);
    segment.readOnly = True;
    // Refused by a server that cannot reach our memory; the trap waits for its answer.
    shared->attached = link.Trapped([&] { XShmAttach(display, &segment); });
    // Marked for removal at once: the kernel frees it when both sides let go, however we end.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!shared->attached) return nullptr;
    return shared;
}

X11SharedImage::X11SharedImage(ConstructionKey, X11Link& link)
    : link(link), display(link.Connection()) {}

X11SharedImage::~X11SharedImage() {
    if (attached) {
        XShmDetach(display, &segment);
        // Only once the server has let go: with a detach still queued it could read memory that
        // is no longer there.
        XSync(display, False);
    }
    if (mapped) shmdt(segment.shmaddr);
    if (image) {
        image->data = nullptr;  // the segment's, not the C library's to free
        XDestroyImage(image);
    }
}

void X11SharedImage::Put(Window window, GC context, const Pixel* first, int stride, int width,
                         int height, int x, int y) {
    auto* pixels = reinterpret_cast<Pixel*>(image->data);
    for (int row = 0; row < height; ++row) {
        std::copy_n(first + static_cast<std::ptrdiff_t>(row) * stride, width,
                    pixels + static_cast<std::ptrdiff_t>(y + row) * image->width + x);
    }
    XShmPutImage(display, window, context, image, x, y, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
}

}  // namespace platform
