// Titles and labels painted into the generator's pictures, always in the
// same DejaVu faces (fonts-dejavu-core), so every run draws the same pixels.
#pragma once

#include <cairo.h>

#include "tools/datagen/cairo_picture.h"

enum class CaptionFace { Regular, Bold, Serif };

// UTF-8 text centred on x with its baseline at y.
void DrawCaption(cairo_t* cr, const char* text, double x, double y, double size, Rgb colour, CaptionFace face);
