// The classic DIB functions: check the arguments the raster blit does not know of (colour use,
// raster operation), move the destination by the context's origin and draw within its clip.
#include "classic/gdi.h"
#include "platform/gdi/contexts.h"
#include "platform/raster/dib_blit.h"

using platform::DeviceContext;
using platform::FindContext;

int SetDIBitsToDevice(HDC hdc, int destX, int destY, int width, int height, int sourceX,
                      int sourceY, UINT startScan, UINT scanCount, const void* bits,
                      const BITMAPINFO* info, UINT colorUse) {
    DeviceContext* context = FindContext(hdc);
    // Palette-relative colour tables (DIB_PAL_COLORS) mean nothing on a true-colour surface.
    if (!context || !info || !bits || colorUse != DIB_RGB_COLORS) return 0;
    const platform::DibCopy copy{destX + context->originX,
                                 destY + context->originY,
                                 width,
                                 height,
                                 sourceX,
                                 sourceY,
                                 startScan,
                                 scanCount};
    return platform::CopyDib(*context->surface, context->clip, info, bits, copy);
}

int StretchDIBits(HDC hdc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT colorUse, DWORD rop) {
    DeviceContext* context = FindContext(hdc);
    if (!context || !info || !bits || colorUse != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    // FIXME: every stretch mode drops and repeats pixels as COLORONCOLOR does; the AND and OR
    // merging of BLACKONWHITE and WHITEONBLACK is not done.
    const platform::DibStretch stretch{destX + context->originX,
                                       destY + context->originY,
                                       destWidth,
                                       destHeight,
                                       sourceX,
                                       sourceY,
                                       sourceWidth,
                                       sourceHeight};
    return platform::StretchDib(*context->surface, context->clip, info, bits, stretch);
}
