// The catalogue's object pictures: one painter per picture, with the
// picture's file name and power-of-two size.
#pragma once

#include <cairo.h>

#include <vector>

struct ObjectPicture {
  const char* file;  // in "objects"
  int width, height;
  void (*paint)(cairo_t* cr, double w, double h);
};

const std::vector<ObjectPicture>& ObjectPictures();
