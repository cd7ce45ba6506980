// The checks of the data checker, one per kind of file. Each runs with the
// data folder current and leaves it current.
#pragma once

void CheckPacks();
void CheckTextTables();
void CheckFont();
void CheckEffects();
void CheckPictures();
// Every sample and music track decodes, at the rate the game plays it.
void CheckSounds();
// tree.txt, gameobjs.txt with their pictures, backs and every level file.
void CheckCatalogueAndLevels();
// The game-play screen's texts in both languages and its bar pictures.
void CheckPlayLoopContent();
