// The editor's handles and the glow drawn on the real device and read back.
#include "engine/app/screen.h"
#include "engine/render/draw.h"
#include "game/level/editor_state.h"
#include "tests/game/device_fixture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

class LevelObjectDrawTest : public DeviceTest {
 protected:
  CLevelObject m_object;

  void SetUp() override {
    DeviceTest::SetUp();
    // A 100 x 60 object centred at (0, 0): scene (x, y) is pixel (400 + x, 300 - y).
    m_object.position = CVec2(0, 0);
    m_object.corners[0] = CVec2(-50, 30);
    m_object.corners[1] = CVec2(50, 30);
    m_object.corners[2] = CVec2(50, -30);
    m_object.corners[3] = CVec2(-50, -30);
    for (int i = 0; i < 4; i++) m_object.baseCorners[i] = m_object.corners[i];
    m_object.UpdateCorners();
    m_object.UpdateUv();
    g_SelectionColor = CColor32(0, 255, 0, 255);
    g_EditorScale = 1;
    BeginRender();
    ClearTarget(kBlack);
    Begin2D();
    // Lift the z 0 quads into the 2D depth range.
    CMatrix4 lift;
    lift.Translate(0, 0, 10);
    SetWorldMatrix(&lift);
  }
  void TearDown() override {
    SetWorldMatrix(nullptr);
    EndRender();
    g_EditorMode = Select;
    g_EditorGrip = 0;
    DeviceTest::TearDown();
  }
};

TEST_F(LevelObjectDrawTest, SelectModeShowsHandlesOutlineAndTheGrabbedCorner) {
  m_object.selected = 1;
  g_EditorMode = Select;
  g_EditorGrip = 1;
  m_object.DrawEditorHandles();
  EXPECT_EQ(BackBufferPixel(400, 270), kGreen);  // the top edge of the outline
  EXPECT_EQ(BackBufferPixel(348, 270), kRed);    // the left side of corner 0's handle, grabbed
  EXPECT_EQ(BackBufferPixel(452, 270), kWhite);  // the right side of corner 1's handle
  EXPECT_EQ(BackBufferPixel(398, 300), kWhite);  // the centre handle
  EXPECT_EQ(BackBufferPixel(425, 315), kWhite);  // on the diagonal from corner 0 to corner 2
  EXPECT_EQ(BackBufferPixel(425, 290), kBlack);
}

TEST_F(LevelObjectDrawTest, OtherModesShowTheOutlineOnlyAndUnselectedNothing) {
  m_object.selected = 1;
  g_EditorMode = Move;
  m_object.DrawEditorHandles();
  EXPECT_EQ(BackBufferPixel(400, 330), kGreen);  // the bottom edge
  EXPECT_EQ(BackBufferPixel(348, 270), kBlack);
  EXPECT_EQ(BackBufferPixel(398, 300), kBlack);
  ClearTarget(kBlack);
  m_object.selected = 0;
  m_object.DrawEditorHandles();
  EXPECT_EQ(BackBufferPixel(400, 330), kBlack);
}

TEST_F(LevelObjectDrawTest, GlowCoversTheGrownQuadInGreyAndLeavesTheCorners) {
  m_object.whiteTexture = nullptr;  // no texture reads as white
  g_TotalTimeMs = 0;                // sin 0: grey 200
  m_object.DrawGlow(World);
  uint32_t grey = 0xFFC8C8C8;
  EXPECT_EQ(BackBufferPixel(400, 300), grey);
  EXPECT_EQ(BackBufferPixel(451, 300), grey);  // inside the 2-unit growth
  EXPECT_EQ(BackBufferPixel(460, 300), kBlack);
  EXPECT_EQ(m_object.corners[0].x, -50);
}

}  // namespace
