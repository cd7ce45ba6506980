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
// One picture file as the texture loader decodes it (an alpha-plane JPEG when its name starts "_a_").
void CheckPicture(const char* name, const char* data, int32_t size);
// The living menu background of "menuback": its kinds, their textures, the picture and its objects.
void CheckMenuBackground();
// Every sample and music track decodes, at the rate the game plays it.
void CheckSounds();
// tree.txt, gameobjs.txt with their pictures, backs and every level file.
void CheckCatalogueAndLevels();
// With the catalogue loaded: sample, background and picture names that match
// only when letter case is ignored, and a catalogue or tree that leaves the
// levels nothing to find (name_case_checks.cpp).
void CheckNameCasesAndTargets();
// The samples the game asks for by name.
extern const char* const kCueNames[];
extern const int kCueCount;
// The loaded level g_Level against the rules of its game mode; `path` names it.
void CheckLevelRules(const char* path);
// The MiniGame levels' keys, phrases (both languages) and pictures.
void CheckMiniGames();
// pers.txt with its portraits, and comics.txt of both languages against the
// persons, the labels, the sounds and each stage's level files.
void CheckComics();
// The game as a whole: at most ten levels a stage, no stage ending where a
// comic start needs a missing file, every mode and mini-game kind played,
// FindGroup tasks naming their groups, the gallery's and credits' portraits,
// and every text the game asks for, in each language.
void CheckGameLayout();
// menu.txt through the game's builder: every page the program needs, a
// caption for every item and every text the menu reads, in each language.
void CheckMenu();
// The editor's tick mark and, when present, its settings file.
void CheckEditorFiles();
// The shared textures of the game-play scene.
void CheckSceneTextures();
// The game-play screen's texts in both languages and its bar pictures.
void CheckPlayLoopContent();

// The language folders, and the game's text tables of one of them loaded
// alone (the tables of the other language freed).
extern const char* const kLanguageFolders[2];
void LoadLanguageTexts(const char* folder);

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
