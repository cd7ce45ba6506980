// The checks of the data checker, one per kind of file. Each runs with the
// data folder current and leaves it current.
#pragma once

void CheckPacks();
void CheckTextTables();
void CheckPictures();
// tree.txt, gameobjs.txt with their pictures, backs and every level file.
void CheckCatalogueAndLevels();
