// Dib: one picture in the device-independent bitmap format, held as the packed picture (a BMP file
// without its 14-byte file header) in one movable global memory block; it makes a logical palette
// from the colour table and draws the picture, whole or in part, at its own size or stretched.
// Leans on the classic KERNEL file and memory services and the GDI bitmap and palette services.
// Reports success as 1 and failure as 0 and throws nothing. It does not own the palettes it makes.
#pragma once

#include "classic/classic.h"

class Dib {
public:
    // Empty: no block.
    Dib();
    // Releases the block, if any.
    ~Dib();
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    // Reads the whole file after its file header into a new block; whatever picture was held
    // before is gone whatever the outcome. Nothing of the content is examined.
    BOOL Load(const char* path);
    // Pins the block and sets blockPointer; a second lock without an unlock does nothing more.
    BOOL Lock();
    // 1 when no lock remains afterwards (also when there was none).
    BOOL Unlock();
    // 1 when a block was released, 0 when there was none.
    BOOL Free();
    // The colour-table entry count; the Dib must be locked. 0 when there is no readable header.
    INT ColorCount();
    // A new palette from the colour table, which the caller deletes; 0 on failure.
    HPALETTE MakePalette();
    // Draws sourceRect of the picture (row 0 at the top; null: all of it) into destRect of the
    // context (null: the source's own place and size), stretched when the sizes differ, with the
    // palette selected and realised first when it is not 0. The scan lines drawn, 0 on failure.
    INT Paint(HDC hdc, const RECT* destRect, const RECT* sourceRect, HPALETTE palette);

    // The fields, for looking at the state: 0 / null when empty, null while not locked.
    HGLOBAL BlockHandle() const { return blockHandle; }
    const BYTE* BlockPointer() const { return blockPointer; }

private:
    HGLOBAL blockHandle;
    BYTE* blockPointer;
};
