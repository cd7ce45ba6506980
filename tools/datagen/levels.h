// The demo levels of "levels/stage01": one level per game mode, written
// through the game's own level writer.
#pragma once

void GenerateLevels();
