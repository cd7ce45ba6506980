// The checks of the data checker, one per kind of file. Each runs with the
// data folder current and leaves it current.
#pragma once

#include <cstdint>

struct ParticleDef;

void CheckPacks();
void CheckTextTables();
void CheckFont();
void CheckEffects();
void CheckPictures();
// Every sample and music track decodes, at the rate the game plays it.
void CheckSounds();
// tree.txt, gameobjs.txt with their pictures, backs and every level file.
void CheckCatalogueAndLevels();

// Checks of single files, each reported under `path` (the name as given).
// A text table read from `folder` + `name`.
void CheckTextTable(const char* folder, const char* name);
void CheckFontMetrics(const char* path, const char* metrics, int32_t size);
void CheckEffectDefinition(const char* path, const ParticleDef& def);
// A picture: it decodes, and an alpha-plane JPEG ("_a_" name) has its plane.
void CheckPicture(const char* path, const char* data, int32_t size);
// The catalogue of the current data folder alone.
void CheckCatalogue();
// The level `file` in `levelFolder` (relative to the current data folder),
// against the data folder's catalogue and backgrounds.
void CheckOneLevel(const char* path, const char* levelFolder, const char* file);
// One file or folder of files given on the command line (see main.cpp).
void CheckPath(const char* path);
