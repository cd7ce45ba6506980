// The editor's start-up in editor mode and the tools its keys start: the
// settings file, the opening of the tool windows, the resource optimiser
// and the two text exports, and the hooks through which the application
// shell reaches the editor.
#pragma once

// Points the shell's editor hooks and the catalogue's thumbnail hook at the
// editor; the editor program calls it before the start-up.
void InstallEditor();
// The deferred load's editor step: the resources the view needs, the view
// set up (InitView) and the tool windows opened (OpenEditor).
void StartEditor();
// The close question in editor mode; true when the program may end.
bool AgreeToClose();

// Makes the palette's tick mark from "tick.tga" and reads the level to edit
// from "settings/lesettings.dat" (level 1 when the file is missing or short).
void LoadEditorSettings();
// Opens the Configure window (and the windows whose flags are set), then
// loads the edited level.
void OpenEditor();

// The batch tools (key P, Ctrl+M, Ctrl+Q) walk every level file of the
// levels folder, each replacing g_Level, then read the edited level back.
// Each asks first when the level holds unsaved edits; false on Cancel.
// Copies the pictures that some level uses from "objects" into "optimal" and
// writes the catalogue lists without the unused entries; false (after a
// warning box) when a picture or a list could not be written; the rest is done.
bool OptimizeResources();
// Write "mgstings.txt" (the phrases of the phrase mini-games) and
// "classicnames.txt" (the captions of the name-list levels) into the data
// folder as UTF-16LE text; false (after a warning box) when the file could
// not be written.
bool ExportMiniGameStrings();
bool ExportClassicNames();
