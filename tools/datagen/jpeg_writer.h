// JPEG encoding of generated pictures (colour only; alpha is dropped).
#pragma once

#include "tools/datagen/tga_writer.h"

Bytes EncodeJpeg(const Picture& picture, int quality);
