// KERNEL services: the module path, file reading, movable global memory, the local heap, the
// millisecond clock and MulDiv.
//
// Paths are in the classic drive-and-backslash form: the whole file system is drive "C:", "\" is
// the separator and "C:\" the root directory, so "/usr/bin/x" is "C:\usr\bin\x". The last
// component of a path is matched without regard to case, so "BKGND.BMP" finds "bkgnd.bmp".
#pragma once

#include "classic/types.h"

constexpr HFILE HFILE_ERROR = -1;

constexpr int OF_READ = 0;

// Origins of _llseek.
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Copies the executable's full path into buffer, cut and zero-terminated when it does not fit;
// returns the number of characters copied, without the terminating zero.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);

// Opens an existing file; mode OF_READ (0) reads only. HFILE_ERROR on failure.
HFILE _lopen(const char* path, int mode);
// Reads up to count bytes; the count read, or (UINT)HFILE_ERROR on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
// Moves the file position; the new position, negative on error.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0 on success, HFILE_ERROR on a handle that is not open.
HFILE _lclose(HFILE file);

// Global memory flags.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// The block's address while locked; null for a bad handle. Each call adds a lock.
void* GlobalLock(HGLOBAL block);
// Removes one lock; returns the number of locks that remain (0 when none, also for a bad handle).
BOOL GlobalUnlock(HGLOBAL block);
// 0 on success; the handle itself when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

// Local memory flags.
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;

HLOCAL LocalAlloc(UINT flags, UINT size);
// null on success; the block itself when it is not one of ours.
HLOCAL LocalFree(HLOCAL block);

// Milliseconds since the platform's clock started; the clock is the display backend's (real, or
// virtual in the headless driver).
DWORD GetTickCount();

// number * numerator / denominator with a 64-bit intermediate, rounded to the nearest integer,
// halves away from zero; -1 when denominator is 0 or the result does not fit 32 bits.
LONG MulDiv(LONG number, LONG numerator, LONG denominator);
