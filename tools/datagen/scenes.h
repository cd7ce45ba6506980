// The background scenes of "backs".
#pragma once

void GenerateBackgrounds();
