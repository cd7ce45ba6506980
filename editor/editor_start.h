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

// The batch tools of the second half (key P, Ctrl+M, Ctrl+Q); the stand-ins
// do nothing.
void OptimizeResources();
void ExportMiniGameStrings();
void ExportClassicNames();
