// The shared textures of the game-play scene: the flashlight of dark levels,
// the side panel of the list modes and the strip between the Differences
// pictures.
#pragma once

void GenerateSceneTextures();
