// A recorded frame (platform/d3d8/frame_stats.h) drawn again the leanest
// way, as a floor for the game's own frame of the same content: its
// textures and vertices made once, the draws of equal state merged into one,
// and each state sent only where it changes.
#pragma once

#include "platform/d3d8/frame_stats.h"

// Makes the record's textures, targets, programs and vertex buffer in the
// current context; false when the driver refuses a program or a target.
bool PrepareReplay(const FrameRecord& record);
// Draws the frame into the window (not presenting it).
void DrawReplayFrame();
// The draw calls of a replayed frame, after merging.
int ReplayDrawCalls();
