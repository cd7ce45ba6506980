// The DirectInput layer through its SDL stand-in: SDL events in, the key and
// button state, the input word and its recording out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/app/folders.h"
#include "engine/input/direct_input.h"
#include "tests/support/temp_folder.h"

namespace {

// The event is only queued here; the input layer sees it at the next PollInput.
void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

void PushMotion(int dx, int dy) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  SDL_PushEvent(&event);
}

void PushButton(Uint8 button, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  SDL_PushEvent(&event);
}

void PushWheel(int notches) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  SDL_PushEvent(&event);
}

class DirectInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without bindings no key or button feeds the input word until a test sets some.
    memset(g_KeyBindings, 0, sizeof g_KeyBindings);
    memset(g_JoystickBindings, 0, sizeof g_JoystickBindings);
    InitDirectInput();
    ASSERT_NE(g_KeyboardDevice, nullptr);
    ASSERT_NE(g_MouseDevice, nullptr);
  }
  void TearDown() override {
    ReleaseDirectInput();
    // Events a test left unread would otherwise reach the next test's first poll.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Polls one frame per entry and gives the input words.
  std::vector<InputWord> PollFrames(int frames) {
    std::vector<InputWord> words;
    for (int i = 0; i < frames; i++) {
      PollInput();
      // Each poll overwrites g_InputWord, so the word is kept here at once.
      words.push_back(g_InputWord);
    }
    return words;
  }
};

// The codes are DirectInput's. Extended keys carry 0x80 on top, so left Ctrl is 0x1D and right
// Ctrl 0x9D, while right Shift has a code of its own, 0x36.
TEST_F(DirectInputTest, KeysAreDownByTheirScanCode) {
  struct {
    SDL_Scancode key;
    int code;
  } keys[] = {
      {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_LEFT, 0xCB},
      {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_DOWN, 0xD0},  {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_W, 0x11},      {SDL_SCANCODE_E, 0x12},      {SDL_SCANCODE_D, 0x20},     {SDL_SCANCODE_PAGEUP, 0xC9},
      {SDL_SCANCODE_PAGEDOWN, 0xD1},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.code);
    PushKey(k.key, true);
    PollInput();
    for (int code = 0; code < 256; code++) ASSERT_EQ(g_KeyState[code] != 0, code == k.code) << code;
    EXPECT_EQ(FirstPressedKey(), k.code);
    PushKey(k.key, false);
    PollInput();
    EXPECT_EQ(g_KeyState[k.code], 0);
    // The previous table still holds the last poll's press, which lets a change between two frames
    // be seen.
    EXPECT_NE(g_PrevKeyState[k.code], 0);
    EXPECT_EQ(FirstPressedKey(), -1);
  }
}

TEST_F(DirectInputTest, MouseGivesMovementSinceTheLastFrameAndHeldButtons) {
  PushMotion(5, -3);
  PushMotion(7, 1);
  PushWheel(-2);
  PushButton(SDL_BUTTON_RIGHT, true);
  PushButton(SDL_BUTTON_MIDDLE, true);
  PollInput();
  // Motion events between two polls add up, 5 + 7 and -3 + 1, and a wheel notch counts 120.
  EXPECT_EQ(g_MouseMoveX, 12);
  EXPECT_EQ(g_MouseMoveY, -2);
  EXPECT_EQ(g_MouseWheel, -240);
  EXPECT_EQ(g_MouseButtons[0], 1);  // middle
  EXPECT_EQ(g_MouseButtons[1], 0);  // left
  EXPECT_EQ(g_MouseButtons[2], 1);  // right

  PushButton(SDL_BUTTON_MIDDLE, false);
  PushButton(SDL_BUTTON_LEFT, true);
  // Movement and wheel start from 0 at each poll, while buttons keep their state: right is still
  // down without a new event.
  PollInput();
  EXPECT_EQ(g_MouseMoveX, 0);
  EXPECT_EQ(g_MouseMoveY, 0);
  EXPECT_EQ(g_MouseWheel, 0);
  EXPECT_EQ(g_MouseButtons[0], 0);
  EXPECT_EQ(g_MouseButtons[1], 1);
  EXPECT_EQ(g_MouseButtons[2], 1);

  // A failed read gives no movement and released buttons for that frame.
  PushMotion(4, 4);
  // Reading fails on a device that is not acquired. The queued motion and the held buttons are not
  // lost: the poll after the failed one reports them.
  g_MouseDevice->Unacquire();
  PollInput();
  EXPECT_EQ(g_MouseMoveX, 0);
  EXPECT_EQ(g_MouseButtons[1], 0);
  EXPECT_EQ(g_MouseButtons[2], 0);
  PollInput();  // acquired again after the failure
  EXPECT_EQ(g_MouseMoveX, 4);
  EXPECT_EQ(g_MouseButtons[1], 1);
}

// A device that stays lost: every read and every acquire says so.
class CLostDevice : public IDirectInputDevice8A {
 public:
  HRESULT SetDataFormat(const DIDATAFORMAT*) override { return DI_OK; }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DI_OK; }
  // Counts the attempts and never succeeds, so a retry loop without a limit would not end.
  HRESULT Acquire() override {
    acquires++;
    return DIERR_INPUTLOST;
  }
  HRESULT Unacquire() override { return DI_OK; }
  HRESULT Poll() override { return DIERR_INPUTLOST; }
  HRESULT GetDeviceState(DWORD, void*) override { return DIERR_INPUTLOST; }
  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, void*, DWORD) override { return DI_OK; }
  HRESULT SetProperty(REFGUID, const DIPROPHEADER*) override { return DI_OK; }
  // Nothing to free: the test keeps these devices on the stack.
  ULONG Release() override { return 0; }
  int acquires = 0;
};

TEST_F(DirectInputTest, ADeviceThatStaysLostIsAcquiredAgainABoundedNumberOfTimes) {
  PushMotion(3, 3);
  PushButton(SDL_BUTTON_LEFT, true);
  PollInput();
  ASSERT_EQ(g_MouseButtons[1], 1);
  CLostDevice mouse, controller;
  IDirectInputDevice8A *realMouse = g_MouseDevice, *realController = g_JoystickDevice;
  g_MouseDevice = &mouse;
  g_JoystickDevice = &controller;
  PollInput();
  // Put back before the checks, because TearDown releases the input devices and the local ones are
  // gone by then.
  g_MouseDevice = realMouse;
  g_JoystickDevice = realController;
  EXPECT_EQ(mouse.acquires, kMaxReacquireTries);
  EXPECT_EQ(controller.acquires, kMaxReacquireTries);
  EXPECT_EQ(g_MouseMoveX, 0);
  EXPECT_EQ(g_MouseButtons[1], 0);
}

TEST_F(DirectInputTest, BoundKeysMakeTheInputWord) {
  SetDefaultKeyBindings();
  PushKey(SDL_SCANCODE_SPACE, true);
  PushKey(SDL_SCANCODE_LEFT, true);
  // kInputSpace marks the press and lasts one frame; kInputSpaceHeld and kInputLeft stay for as
  // long as their key is down.
  std::vector<InputWord> held = PollFrames(3);
  EXPECT_EQ(held, (std::vector<InputWord>{kInputSpace | kInputSpaceHeld | kInputLeft, kInputSpaceHeld | kInputLeft,
                                          kInputSpaceHeld | kInputLeft}));
  PushKey(SDL_SCANCODE_SPACE, false);
  PushKey(SDL_SCANCODE_LEFT, false);
  PushKey(SDL_SCANCODE_Q, true);
  PushKey(SDL_SCANCODE_LCTRL, true);
  // Injected bits join the next word and are gone from the one after.
  InjectInputBits(kInputE);
  EXPECT_EQ(PollFrames(2), (std::vector<InputWord>{kInputQ | kInputCtrl | kInputE, 0}));
  ASSERT_EQ(g_InputRecording.length, 5);
  EXPECT_EQ(g_InputRecording.words[3], kInputQ | kInputCtrl | kInputE);
}

TEST_F(DirectInputTest, WithoutBindingsTheWordStaysZeroAndIsRecorded) {
  PushKey(SDL_SCANCODE_SPACE, true);
  std::vector<InputWord> words = PollFrames(4);
  EXPECT_EQ(words, std::vector<InputWord>(4, 0));
  EXPECT_EQ(g_InputRecording.position, 4);
  EXPECT_EQ(g_InputRecording.length, 4);
  // A full recording keeps overwriting its last slot.
  g_InputRecording.position = kRecordingWords - 2;
  InjectInputBits(1);
  PollInput();
  InjectInputBits(2);
  PollInput();
  InjectInputBits(3);
  PollInput();
  EXPECT_EQ(g_InputRecording.position, kRecordingWords - 1);
  EXPECT_EQ(g_InputRecording.length, kRecordingWords - 1);
  EXPECT_EQ(g_InputRecording.words[kRecordingWords - 2], 1);
  EXPECT_EQ(g_InputRecording.words[kRecordingWords - 1], 3);
}

TEST_F(DirectInputTest, KeyNamesAreUpperCasedAndBounded) {
  char name[64];
  GetKeyName(0x1D, name, sizeof name);
  EXPECT_STREQ(name, "LEFT CTRL");
  // Code 0, negative codes and codes of 256 and up give a placeholder, so none of them is used as
  // a table index.
  for (int code : {0, -3, 256, 100000}) {
    GetKeyName(code, name, sizeof name);
    EXPECT_STREQ(name, "????");
  }
  // Room for five chars: four letters and the terminator.
  GetKeyName(0x1D, name, 5);
  EXPECT_STREQ(name, "LEFT");
}

// The raw SDL axis value that reads as `value` in the -1000..1000 range.
Sint16 RawAxisFor(int value) {
  // The scaling rounds 65536 raw values down onto 2001 readings, so about 32 raw values share one,
  // and the search returns the lowest. For 0 that is raw 0, since 32768 * 2000 / 65535 is 1000.
  for (int raw = -32768; raw <= 32767; raw++)
    if (-1000 + (raw + 32768) * 2000LL / 65535 == value) return (Sint16)raw;
  return 0;
}

class ControllerTest : public DirectInputTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    // Two axes, four buttons and no hat. The controller has to be attached before the base SetUp,
    // where InitDirectInput sets up the devices.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0);
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr);
    index_ = index;
    DirectInputTest::SetUp();
    ASSERT_NE(g_JoystickDevice, nullptr);
  }
  void TearDown() override {
    // Undone in reverse: the input layer lets go of the controller before it is closed and
    // detached.
    DirectInputTest::TearDown();
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  SDL_Joystick* joystick_ = nullptr;
  int index_ = 0;
};

TEST_F(ControllerTest, StickPastTheThresholdHoldsTheArrowKeys) {
  // The stick counts as the arrow keys, so the key bindings are set here and not the joystick's. A
  // deflection of exactly 300 is still ignored, and positive y means down.
  SetDefaultKeyBindings();
  struct {
    int x, y;
    InputWord bits;
  } cases[] = {
      {0, 0, 0},
      {300, 0, 0},
      {301, 0, kInputRight},
      {-301, 0, kInputLeft},
      {-300, 300, 0},
      {0, 301, kInputDown},
      {1000, -1000, kInputRight | kInputUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    SDL_JoystickSetVirtualAxis(joystick_, 0, RawAxisFor(c.x));
    SDL_JoystickSetVirtualAxis(joystick_, 1, RawAxisFor(c.y));
    PollInput();
    EXPECT_EQ(g_InputWord, c.bits);
  }
}

TEST_F(ControllerTest, ButtonsFeedTheirBindingsBits) {
  SetDefaultJoystickBindings();
  SDL_JoystickSetVirtualButton(joystick_, 2, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joystick_, 1, SDL_PRESSED);
  std::vector<InputWord> words = PollFrames(2);
  EXPECT_EQ(words, (std::vector<InputWord>{kInputSpace | kInputSpaceHeld | kInputShift, kInputSpaceHeld}));
  // The lower of the two pressed buttons is given. The function does not depend on PollInput: the
  // releases below show without a poll between.
  EXPECT_EQ(FirstPressedJoystickButton(), 1);
  SDL_JoystickSetVirtualButton(joystick_, 1, SDL_RELEASED);
  SDL_JoystickSetVirtualButton(joystick_, 2, SDL_RELEASED);
  EXPECT_EQ(FirstPressedJoystickButton(), -1);
}

class RecordingFileTest : public DirectInputTest {
 protected:
  void SetUp() override {
    DirectInputTest::SetUp();
    // Both folders point into the temporary one, so recordings are loaded from and saved to its
    // levels folder.
    snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder_.Path().c_str());
    snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/levels/", folder_.Path().c_str());
  }

  static std::string WordBytes(int count, int salt) {
    std::string bytes;
    for (int i = 0; i < count; i++) {
      // The unsigned product wraps, which scatters i over the bits and makes neighbouring words
      // differ. Word 0 is the salt itself.
      uint16_t word = (uint16_t)(i * 2654435761u >> 7) ^ (uint16_t)salt;
      bytes += (char)(word & 0xFF);
      bytes += (char)(word >> 8);
    }
    return bytes;
  }

  CTempFolder folder_;
};

TEST_F(RecordingFileTest, RecordingRoundTripsByteForByte) {
  std::string original = WordBytes(300, 0xF00F);
  folder_.Write("levels/take.rec", original);
  LoadRecording("take");
  ASSERT_EQ(g_InputRecording.length, 300);
  // The casts to uint8_t keep bytes from 0x80 up from being sign extended. The first two bytes,
  // 0x0F and 0xF0, give 0xF00F.
  EXPECT_EQ(g_InputRecording.words[0], (uint16_t)((uint8_t)original[0] | (uint8_t)original[1] << 8));
  // Played back, the frames give the words; saved again, the same bytes.
  StartPlayback();
  std::vector<InputWord> played = PollFrames(300);
  for (int i = 0; i < 300; i++) ASSERT_EQ(played[i], g_InputRecording.words[i]);
  // Saving after playback shows that playing left the recording's words and length alone.
  SaveRecording("again");
  EXPECT_EQ(folder_.Read("levels/again.rec"), original);

  // What a live recording saves is what it recorded.
  ResetInput();
  for (InputWord bits : {0x0102, 0xFF00, 0x00FF}) {
    InjectInputBits(bits);
    PollInput();
  }
  SaveRecording("live");
  // The length has to be given: the literal holds zero bytes and would otherwise end after its
  // second byte. Words are stored low byte first, 0x0102 as 02 01.
  EXPECT_EQ(folder_.Read("levels/live.rec"), std::string("\x02\x01\x00\xFF\xFF\x00", 6));
}

TEST_F(RecordingFileTest, OversizeFileIsCutToTheRecordingAndPlaybackStopsAtItsEnd) {
  folder_.Write("levels/long.rec", WordBytes(kRecordingWords + 500, 0x1234));
  LoadRecording("long");
  EXPECT_EQ(g_InputRecording.length, kRecordingWords);
  StartPlayback();
  // Skips to the last word instead of playing the whole recording.
  g_InputRecording.position = kRecordingWords - 1;
  PollInput();
  EXPECT_EQ(g_InputWord, g_InputRecording.words[kRecordingWords - 1]);
  // Playback may end one past the last word, whereas live recording halts at kRecordingWords - 1.
  EXPECT_EQ(g_InputRecording.position, kRecordingWords);
  // Past the end: nothing more is played and the position stays.
  PollInput();
  EXPECT_EQ(g_InputWord, 0);
  EXPECT_EQ(g_InputRecording.position, kRecordingWords);

  // A missing file leaves the recording as it was.
  LoadRecording("absent");
  EXPECT_EQ(g_InputRecording.length, kRecordingWords);
}

}  // namespace
