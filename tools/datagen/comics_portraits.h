// The portraits of the comic scenes: square 512 x 512 busts with alpha,
// drawn with cairo, one per person of "pers.txt".
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/tga_writer.h"

struct ComicsPortrait {
  const char* name;  // the person's name in "pers.txt" and "comics.txt"
  const char* file;  // the picture in "pers"
};

const std::vector<ComicsPortrait>& ComicsPortraits();
Picture DrawComicsPortrait(const std::string& name);
