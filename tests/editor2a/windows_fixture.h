// The second-half tool windows' models over the small catalogue, without a
// display: a level of objects cycling through the catalogue's entries.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/color_window.h"
#include "editor/layers_window.h"
#include "tests/editor/editor_fixture.h"

class WindowsTest : public testing::Test {
 protected:
  SmallCatalogue m_catalogue;

  void SetUp() override {
    m_catalogue.Fill();
    g_Level.Clear();
    ResetEditorState();
    g_LayersDialog = LayersDialog();
    g_ColorDialog = ColorDialog();
  }
  void TearDown() override {
    ResetEditorState();
    g_LayersDialog = LayersDialog();
    g_ColorDialog = ColorDialog();
    SmallCatalogue::Empty();
  }

  // `count` objects: apple, ball, pear, kite, apple, ...
  static void Fill(int count) {
    const char* names[] = {"apple", "ball", "pear", "kite"};
    for (int i = 0; i < count; i++) {
      ObjectDescriptor d;
      d.position = CVec2((float)i, 0);
      ASSERT_NE(g_Level.AddObject(names[i % 4], d), nullptr);
    }
  }

  static std::vector<CLevelObject*> Order() {
    return std::vector<CLevelObject*>(g_Level.objects, g_Level.objects + g_Level.objectCount);
  }

  static void SelectOnly(int index) {
    g_Level.DeselectAll();
    g_Level.objects[index]->selected = 1;
  }
};
