// The main window's shapes in editor mode: the resizable editing view, the
// fixed game window of a test run, and full screen. Each sets the window
// style, the full-screen flag and the back-buffer size the device takes at
// its next reset.
#pragma once

// Overlapped style with a sizing frame; the editor screen's OnEnter then
// maximises the window or resets the device.
void SetEditorWindowMode();
// Windowed, not full screen: restored and placed at (200, 100) with an
// 800 x 600 client.
void SetGameWindowMode();
// Full screen at 800 x 600, with a device reset requested.
void SetFullscreenWindowMode();
