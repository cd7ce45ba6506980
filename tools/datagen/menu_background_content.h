// The living menu background of "menuback": the painted picture with its
// transparent sky, waterfall and lake, the kind list, the kind textures and
// the object list of background 0.
#pragma once

void GenerateMenuBackground();
