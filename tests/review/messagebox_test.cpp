// A message box closed with the window's close button gives the answer of its
// Cancel button, never that of its default: the editor's "save changes?"
// must neither save nor discard on a close.
#include "platform/win32/messagebox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MessageBox, ClosedBoxAnswersCancelOrItsOnlyButton) {
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  setenv("GLIMMER_MESSAGEBOX_ANSWER", "-1", 1);
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
      {MB_OKCANCEL, IDCANCEL},
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_YESNO, IDYES},  // cannot be closed: asked again, and a script answers with the default
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Editor", c.type), c.answer) << c.type;
  setenv("GLIMMER_MESSAGEBOX_ANSWER", "7", 1);
  EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Editor", MB_YESNOCANCEL), IDNO);
  unsetenv("GLIMMER_MESSAGEBOX_ANSWER");
  EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Editor", MB_YESNOCANCEL), IDYES);
}

}  // namespace
