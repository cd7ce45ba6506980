// The tool windows drawn as panels over the editing view, and the input the
// view hands them first. Only the panels see the toolkit; the windows'
// state and logic live in their models.
#pragma once

// Starts the panel toolkit on the device; without it no panel is drawn and
// every input goes to the view.
void OpenToolPanels();
void CloseToolPanels();
// One frame of every open tool window.
void DrawToolPanels();

// Each hands the input to the panels first; true when the panels take it,
// so the view must leave it alone.
bool PanelsTakeKey(int virtualKey, bool down);
bool PanelsTakeButton(int button, bool down);
// A double click's press (WM_LBUTTONDBLCLK): a double click for the panels.
bool PanelsTakeDoubleClick(int button);
bool PanelsTakeWheel(int delta);
// A typed character (a UTF-16 unit of WM_CHAR); true when a panel's edit
// line has the keyboard and takes it.
bool PanelsTakeChar(int utf16);
void PanelsTakeMouseMove();

// The panels of the single windows, drawn between the frame's start and end.
void DrawToolsPanel();
void DrawConfigurePanel();
void DrawMiniGamesPanel();
void DrawColorPanel();
void DrawLayersPanel();
void DrawLevelsPanel();
void DrawLevelParamsPanel();
// The modal text entry, over every other panel.
void DrawTextEntryPanel();
// Windows-1251 text of the models as UTF-8 for the panels, into `out`.
const char* PanelText(const char* text, char* out, int capacity);
