// Test controls of the Direct3D stand-in; not part of Direct3D.
#pragma once

#include "platform/d3d8/d3d8.h"

// Replaces the adapter's mode list (null restores the real one).
void SetAdapterModesForTest(const D3DDISPLAYMODE* modes, int count);

// TestCooperativeLevel answers D3DERR_DEVICENOTRESET until the device is reset.
void ForceDeviceNotResetForTest(IDirect3DDevice8* device);

// Writes the back buffer of a device as a PNG file.
bool SaveBackBufferPng(IDirect3DDevice8* device, const char* path);
