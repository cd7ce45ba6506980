// The real device on a hidden window, for the level tests that load
// pictures or draw; the textures and the window go with the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "tests/support/back_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

class DeviceTest : public ::testing::Test {
 protected:
  CTempFolder m_folder;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  }

  void TearDown() override {
    g_Level.Clear();
    g_GameObjectCount = 0;
    g_ObjectGroupCount = 0;
    CloseTestDevice();
  }
};
