/*
 * Runs a Dear ImGui context on its OpenGL 3 backend. Input calls write into ImGui's IO state
 * between frames, GuiBeginFrame turns that state into a new frame, and GuiEndFrame draws the
 * result into whichever framebuffer is bound. GuiInit sets the ready flag that the input calls
 * test; GuiBeginFrame and GuiEndFrame do not test it, so they need a successful GuiInit first.
 * Textures made from pixels stay in a table until GuiShutdown.
 */
#include "platform/gui/gui.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>
#include <unistd.h>

#include <cstring>

#include "platform/d3d8/gl_state.h"
#include "platform/win32/keys.h"

namespace {

const char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 14.0f;
constexpr int kMaxPixelTextures = 8192;

// The key is compared by address only; the table owns the GL name until GuiShutdown deletes it.
struct PixelTexture {
  const void* key;
  GLuint name;
};

bool g_Ready;
PixelTexture g_PixelTextures[kMaxPixelTextures];
int g_PixelTextureCount;
// Kept outside ImGui so that a move made before GuiInit still reaches the first frame; -1 means no
// move yet.
int g_MouseX = -1, g_MouseY = -1;
// A press and its release that both come between two frames still make a
// click: the release waits for the frame that saw the press.
bool g_PressSeen[3] = {true, true, true};
bool g_ReleasePending[3];

// KeysDown is indexed by virtual key code, so each entry tells ImGui which index to read. Letter
// codes equal their ASCII capitals.
void MapKeys(ImGuiIO& io) {
  io.KeyMap[ImGuiKey_Tab] = VK_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = VK_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = VK_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = VK_UP;
  io.KeyMap[ImGuiKey_DownArrow] = VK_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = VK_PRIOR;
  io.KeyMap[ImGuiKey_PageDown] = VK_NEXT;
  io.KeyMap[ImGuiKey_Home] = VK_HOME;
  io.KeyMap[ImGuiKey_End] = VK_END;
  io.KeyMap[ImGuiKey_Insert] = VK_INSERT;
  io.KeyMap[ImGuiKey_Delete] = VK_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = VK_BACK;
  io.KeyMap[ImGuiKey_Space] = VK_SPACE;
  io.KeyMap[ImGuiKey_Enter] = VK_RETURN;
  io.KeyMap[ImGuiKey_Escape] = VK_ESCAPE;
  io.KeyMap[ImGuiKey_A] = 'A';
  io.KeyMap[ImGuiKey_C] = 'C';
  io.KeyMap[ImGuiKey_V] = 'V';
  io.KeyMap[ImGuiKey_X] = 'X';
  io.KeyMap[ImGuiKey_Y] = 'Y';
  io.KeyMap[ImGuiKey_Z] = 'Z';
}

// The renderer draws with y down into a target whose first row is the
// bottom, as the window is; a back buffer in a texture holds its top row
// first, so there every vertex and clip rectangle is mirrored first.
void MirrorVertically(ImDrawData* data) {
  float height = data->DisplaySize.y;
  for (int i = 0; i < data->CmdListsCount; i++) {
    ImDrawList* list = data->CmdLists[i];
    for (ImDrawVert& vertex : list->VtxBuffer) vertex.pos.y = height - vertex.pos.y;
    for (ImDrawCmd& command : list->CmdBuffer) {
      // Saved because ClipRect.y is overwritten before the new bottom is worked out. With a height
      // of 600, a clip from 100 to 150 becomes 450 to 500.
      float top = command.ClipRect.y;
      command.ClipRect.y = height - command.ClipRect.w;
      command.ClipRect.w = height - top;
    }
  }
}

}  // namespace

bool GuiInit() {
  if (g_Ready) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  MapKeys(io);
  ImGui::StyleColorsLight();
  // Tested first because ImGui asserts when a font file cannot be opened.
  if (access(kFontPath, R_OK) == 0) {
    io.Fonts->AddFontFromFileTTF(kFontPath, kFontSize, nullptr, io.Fonts->GetGlyphRangesCyrillic());
  } else {
    io.Fonts->AddFontDefault();
  }
  // On failure the context is destroyed and the flag stays false, so GuiInit can be called again.
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    ImGui::DestroyContext();
    return false;
  }
  g_Ready = true;
  return true;
}

// Needs the GL context still current. The backend goes before the ImGui context, whose IO it uses.
void GuiShutdown() {
  if (!g_Ready) return;
  for (int i = 0; i < g_PixelTextureCount; i++) glDeleteTextures(1, &g_PixelTextures[i].name);
  g_PixelTextureCount = 0;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  g_Ready = false;
}

bool GuiReady() { return g_Ready; }

void GuiMouseMove(int x, int y) {
  g_MouseX = x;
  g_MouseY = y;
  if (g_Ready) ImGui::GetIO().MousePos = ImVec2((float)x, (float)y);
}

void GuiMouseButton(int button, bool down) {
  if (!g_Ready || button < 0 || button >= 3) return;
  if (down) {
    ImGui::GetIO().MouseDown[button] = true;
    g_PressSeen[button] = false;
    // A new press cancels a release still waiting, so down, up, down within one frame leaves the
    // button held.
    g_ReleasePending[button] = false;
  } else if (!g_PressSeen[button]) {
    g_ReleasePending[button] = true;
  } else {
    ImGui::GetIO().MouseDown[button] = false;
  }
}

void GuiMouseDoubleClick(int button) {
  if (!g_Ready || button < 0 || button >= 3) return;
  ImGuiIO& io = ImGui::GetIO();
  // The next frame compares its press with this "first click" just before it.
  io.MouseClickedTime[button] = ImGui::GetTime();
  // ImGui also limits how far apart the two clicks may be, so the first is put where the cursor
  // is.
  io.MouseClickedPos[button] = io.MousePos;
  GuiMouseButton(button, true);
}

void GuiMouseWheel(int delta) {
  // A delta of 120 adds one step and 60 adds half; several deltas before a frame add up.
  if (g_Ready) ImGui::GetIO().MouseWheel += (float)delta / 120.0f;
}

void GuiKey(int virtualKey, bool down) {
  if (g_Ready && virtualKey >= 0 && virtualKey < 512) ImGui::GetIO().KeysDown[virtualKey] = down;
}

// A character beyond 0xFFFF comes as two calls, one per surrogate, which ImGui joins.
void GuiChar(int utf16) {
  if (g_Ready && utf16 > 0 && utf16 <= 0xFFFF) ImGui::GetIO().AddInputCharacterUTF16((ImWchar16)utf16);
}

void GuiModifiers(bool ctrl, bool shift, bool alt) {
  if (!g_Ready) return;
  ImGuiIO& io = ImGui::GetIO();
  io.KeyCtrl = ctrl;
  io.KeyShift = shift;
  io.KeyAlt = alt;
}

bool GuiWantsMouse() { return g_Ready && ImGui::GetIO().WantCaptureMouse; }

// Works for any point in client pixels, not just the cursor's, by searching ImGui's internal
// window list.
bool GuiPanelAt(int x, int y) {
  if (!g_Ready) return false;
  ImVec2 point((float)x, (float)y);
  for (ImGuiWindow* window : GImGui->Windows)
    if (window->WasActive && !window->Hidden && window->Rect().Contains(point)) return true;
  return false;
}
bool GuiWantsKeyboard() { return g_Ready && ImGui::GetIO().WantCaptureKeyboard; }

void GuiBeginFrame(float deltaMs, int clientWidth, int clientHeight, int bufferWidth, int bufferHeight) {
  ImGuiIO& io = ImGui::GetIO();
  // Laid out in client pixels and drawn scaled into the back buffer, which
  // the window shows stretched over the client again.
  if (clientWidth <= 0 || clientHeight <= 0) {
    clientWidth = bufferWidth;
    clientHeight = bufferHeight;
  }
  io.DisplaySize = ImVec2((float)clientWidth, (float)clientHeight);
  // A 1280 x 960 client over a 640 x 480 buffer gives a scale of 0.5, while mouse positions stay
  // in client pixels.
  io.DisplayFramebufferScale =
      ImVec2((float)bufferWidth / (float)clientWidth, (float)bufferHeight / (float)clientHeight);
  // ImGui needs a positive time step, so zero or less counts as a sixtieth of a second.
  io.DeltaTime = deltaMs > 0 ? deltaMs / 1000.0f : 1.0f / 60.0f;
  if (g_MouseX >= 0) io.MousePos = ImVec2((float)g_MouseX, (float)g_MouseY);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // Must follow NewFrame, which has just sampled the buttons: a waiting release applied now is
  // seen by the next frame.
  for (int button = 0; button < 3; button++) {
    g_PressSeen[button] = true;
    if (g_ReleasePending[button]) io.MouseDown[button] = false;
    g_ReleasePending[button] = false;
  }
}

void GuiEndFrame() {
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // Framebuffer 0 is the window; the draw data exists only after Render.
  if (target != 0) MirrorVertically(data);
  ImGui_ImplOpenGL3_RenderDrawData(data);
  // The renderer sets GL state of its own over the device's.
  ForgetLiveDeviceGlState();
}

// Pixels are uploaded only when a key is first seen; later calls return the same texture, so
// changed pixels need a new key. Null when the table is full.
void* GuiPixelsTexture(const void* key, const uint32_t* argb, int width, int height) {
  if (!g_Ready || !argb || width <= 0 || height <= 0) return nullptr;
  for (int i = 0; i < g_PixelTextureCount; i++)
    if (g_PixelTextures[i].key == key) return (void*)(uintptr_t)g_PixelTextures[i].name;
  if (g_PixelTextureCount >= kMaxPixelTextures) return nullptr;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows are packed, so any row length left by other GL code must be cleared.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // On a little-endian machine a 0xAARRGGBB word lies in memory as blue, green, red, alpha, hence
  // GL_BGRA.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, argb);
  glBindTexture(GL_TEXTURE_2D, (GLuint)previous);
  g_PixelTextures[g_PixelTextureCount++] = PixelTexture{key, name};
  return (void*)(uintptr_t)name;
}
