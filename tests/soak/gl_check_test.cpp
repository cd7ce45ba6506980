// The GL error check of the device stand-in that the long play turns on:
// with GLIMMER_GL_CHECK=1 the first GL error of the device's life is named on
// standard error at the Present that finds it, once; without it nothing is said.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"

namespace {

class GlCheckTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
    if (GetParam()) setenv("GLIMMER_GL_CHECK", "1", 1);
    g_Fullscreen = 0;
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(InitDirect3D(g_Window));
  }
  void TearDown() override {
    unsetenv("GLIMMER_GL_CHECK");
    ShutdownApp();
    g_Window = nullptr;
  }

  // Presents three frames, the first clean, the second and third each after
  // a call GL refuses; returns what went to standard error.
  std::string PresentWithErrors() {
    testing::internal::CaptureStderr();
    g_Device->Present(nullptr, nullptr, nullptr, nullptr);
    glEnable(0x1234);  // not a capability: GL_INVALID_ENUM
    g_Device->Present(nullptr, nullptr, nullptr, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0x7FFFFFFF);  // not a buffer name: GL_INVALID_OPERATION
    g_Device->Present(nullptr, nullptr, nullptr, nullptr);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_P(GlCheckTest, TheFirstErrorIsReportedOnceWithItsFrameOnlyWhenAskedFor) {
  std::string said = PresentWithErrors();
  if (GetParam())
    EXPECT_EQ(said, "GL error 0x0500 seen at Present of frame 1\n");
  else
    EXPECT_EQ(said.find("GL error"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(CheckOnAndOff, GlCheckTest, ::testing::Bool());

}  // namespace
