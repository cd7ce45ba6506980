// Reading back what the device drew.
#pragma once

#include <cstdint>

// 0xAARRGGBB of a back-buffer pixel, rows counted from the top.
uint32_t BackBufferPixel(int x, int y);
