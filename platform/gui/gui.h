// The tool-window toolkit: Dear ImGui panels drawn over the main window's
// back buffer with ImGui's OpenGL 3 renderer, and fed from the window
// messages the editor view receives (so scripted input reaches them too).
// The panels call ImGui themselves between GuiBeginFrame and GuiEndFrame;
// nothing else sees ImGui.
#pragma once

#include <cstdint>

// Starts ImGui on the device's GL context with a font that has Cyrillic
// (DejaVu Sans, else ImGui's own); false when the renderer cannot start.
bool GuiInit();
void GuiShutdown();
bool GuiReady();

// Input in pixels of the main window's client area.
void GuiMouseMove(int x, int y);
// Button 0 left, 1 right, 2 middle.
void GuiMouseButton(int button, bool down);
// A press that the window made a double click (WM_LBUTTONDBLCLK): the panels
// see a double click at the cursor, however long ago the first press was.
void GuiMouseDoubleClick(int button);
void GuiMouseWheel(int delta);  // 120 per notch
void GuiKey(int virtualKey, bool down);
// A typed character as one UTF-16 unit; a surrogate pair comes as two calls.
void GuiChar(int utf16);
void GuiModifiers(bool ctrl, bool shift, bool alt);
// Whether the panels took the mouse or the keyboard in the last frame.
bool GuiWantsMouse();
bool GuiWantsKeyboard();
// Whether a panel shown in the last frame covers the client point, so that a
// press there is the panel's even before a frame has seen the cursor over it.
bool GuiPanelAt(int x, int y);

// One frame of panels over a back buffer of bufferWidth x bufferHeight that
// shows a client of clientWidth x clientHeight.
void GuiBeginFrame(float deltaMs, int clientWidth, int clientHeight, int bufferWidth, int bufferHeight);
// Draws the frame's panels upright into the bound back buffer, the window
// itself or a texture.
void GuiEndFrame();

// An ImGui texture for 32-bit ARGB pixels (rows from the top), made once per
// key; null when the toolkit is not running.
void* GuiPixelsTexture(const void* key, const uint32_t* argb, int width, int height);
