// The benchmark's frame stats see what a known frame draws: its draw calls,
// uploads and read-backs, the pixels its triangles cover, and a record of
// its draws that reads back as it was written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/d3d8/frame_stats.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class FrameStatsTest : public RenderTest {
 protected:
  void TearDown() override {
    StopFrameStats();
    RenderTest::TearDown();
  }
  // A textured 400 x 300 sprite inside the screen and a plain 100 x 100 one
  // half past its right edge: 120000 + 5000 pixels covered.
  static void DrawTwoSprites(TextureEntry* texture) {
    Begin2DPointSampled();
    BindTexture(texture);
    DrawSprite(CRectF(-200, 150, 200, -150), CRectF(0, 0, 1, 1), CColor32(), 10);
    BindTexture(nullptr);
    DrawSprite(CRectF(350, 50, 450, -50), CRectF(0, 0, 1, 1), CColor32(), 10);
  }
};

TEST_F(FrameStatsTest, CountsTheDrawsUploadsReadBacksAndPixelsOfAFrame) {
  static const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
  // The first frame gives the new texture's texels to the driver.
  StartFrameStats(false);
  TextureEntry* texture = MakeTexture("corners", 2, 2, texels);
  BeginRender();
  DrawTwoSprites(texture);
  const FrameCounts& counts = GetFrameCounts();
  EXPECT_EQ(counts.draws, 2u);
  EXPECT_GE(counts.uploads, 1u);
  EXPECT_GE(counts.uploadBytes, 16u);
  EXPECT_EQ(counts.readBacks, 0u);
  // The half-pixel placement moves the cut edge by half a pixel at most.
  EXPECT_NEAR(counts.pixelsFilled, 125000, 60);

  // The same frame again uploads nothing; reading a pixel is a read-back.
  StartFrameStats(false);
  DrawTwoSprites(texture);
  EXPECT_EQ(GetFrameCounts().draws, 2u);
  EXPECT_EQ(GetFrameCounts().uploads, 0u);
  BackBufferPixel(0, 0);
  EXPECT_EQ(GetFrameCounts().readBacks, 1u);

  // Off, nothing is counted.
  StopFrameStats();
  DrawTwoSprites(texture);
  EXPECT_EQ(GetFrameCounts().draws, 2u);
}

TEST_F(FrameStatsTest, RecordsEachDrawWithItsTextureAndShadedVertices) {
  static const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
  TextureEntry* texture = MakeTexture("corners", 2, 2, texels);
  StartFrameStats(true);
  BeginRender();
  ClearTarget(0xFF000000);
  DrawTwoSprites(texture);
  StopFrameStats();
  const FrameRecord& record = GetFrameRecord();
  EXPECT_EQ(record.windowWidth, 800);
  EXPECT_EQ(record.windowHeight, 600);
  ASSERT_EQ(record.ops.size(), 3u);
  EXPECT_TRUE(record.ops[0].clear);
  const RecordedOp &textured = record.ops[1], &plain = record.ops[2];
  EXPECT_FALSE(textured.clear);
  EXPECT_EQ(textured.count, 6u);  // the quad as two triangles
  EXPECT_EQ(plain.first, 6u);
  ASSERT_GE(textured.state.texture, 0);
  EXPECT_EQ(plain.state.texture, -1);
  const RecordedTexture& corners = record.textures[(size_t)textured.state.texture];
  EXPECT_EQ(corners.width, 2);
  ASSERT_GE(corners.pixels.size(), 16u);
  EXPECT_EQ(corners.pixels[2], 0xFF);  // red, stored B, G, R, A
  EXPECT_EQ(corners.pixels[5], 0xFF);  // green
  // The 400 x 300 sprite spans the middle half of clip space.
  for (uint32_t i = 0; i < textured.count; i++) {
    const RecordedVertex& vertex = record.vertices[textured.first + i];
    EXPECT_NEAR(fabs(vertex.position[0] / vertex.position[3]), 0.5, 0.01);
    EXPECT_NEAR(fabs(vertex.position[1] / vertex.position[3]), 0.5, 0.01);
  }

  // The record reads back from its file as it was written.
  std::string path = (std::filesystem::temp_directory_path() / "frame_stats_test.frame").string();
  ASSERT_TRUE(SaveFrameRecord(record, path.c_str()));
  FrameRecord loaded;
  EXPECT_TRUE(LoadFrameRecord(path.c_str(), &loaded));
  EXPECT_EQ(loaded.ops.size(), record.ops.size());
  EXPECT_EQ(loaded.vertices.size(), record.vertices.size());
  EXPECT_EQ(loaded.textures.size(), record.textures.size());
  // A file cut short is refused.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 8);
  EXPECT_FALSE(LoadFrameRecord(path.c_str(), &loaded));
  std::filesystem::remove(path);
}

}  // namespace
