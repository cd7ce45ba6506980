// JPEG encoding of the generator's pictures (libjpeg), and the alpha-plane
// form the texture manager reads: the JPEG stream followed by one opacity
// byte per pixel.
#pragma once

#include "tools/datagen/tga_writer.h"

Bytes EncodeJpeg(const Picture& picture, int quality);
// Fails the generation when the stream holds an FF D9 pair before its end,
// since the loader splits the file at the first one.
Bytes EncodeAlphaPlaneJpeg(const Picture& picture, int quality);
