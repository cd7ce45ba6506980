// Test controls of the Direct3D stand-in; not part of Direct3D.
#pragma once

#include "platform/d3d8/d3d8.h"

// Replaces the adapter's mode list (null restores the real one).
void SetAdapterModesForTest(const D3DDISPLAYMODE* modes, int count);

// TestCooperativeLevel answers D3DERR_DEVICENOTRESET until the device is reset.
void ForceDeviceNotResetForTest(IDirect3DDevice8* device);

// Draws the back buffer into a texture of its own and scales it into the
// window at every Present, as where the window is not its size (on), or
// goes back to drawing straight into the window where it is (off). A device
// made with GLIMMER_PRESENT_THROUGH_TEXTURE set starts with it on.
void PresentThroughTextureForTest(IDirect3DDevice8* device, bool on);

// Whether the back buffer is drawn straight into the window now.
bool IsBackBufferInWindowForTest(IDirect3DDevice8* device);

// Writes the back buffer of a device as a PNG file.
bool SaveBackBufferPng(IDirect3DDevice8* device, const char* path);
