// The stage and level being played, both counted from 0 (stage folders and
// level files are numbered from 1).
#pragma once

#include <cstdint>

constexpr int kStageCount = 22;

extern int32_t g_StageIndex;
extern int32_t g_LevelIndex;
