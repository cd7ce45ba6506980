// The modal text entry "Введите текст" (dialog 141): one edit line of 8-bit
// text (Windows-1251) over the other windows, with OK and Cancel. While it is
// open the panels take every input. OK hands the text to the opener's
// callback and closes; Cancel closes and changes nothing.
#pragma once

// The edit's capacity: 127 characters and the terminator.
constexpr int kTextEntryCapacity = 128;

struct TextEntryDialog {
  bool open = false;
  char text1004[kTextEntryCapacity] = "";
  void (*onOk)(const char* text) = nullptr;

  // Opens with `text` in the edit (cut to the capacity); nothing without a
  // callback.
  void Open(const char* text, void (*ok)(const char* text));
  // The edit's new contents, cut to the capacity at a whole character.
  void OnTextChange(const char* text);
  // Button 1065 "OK" (also Enter): the callback gets the text, then closes.
  void OnOk();
  // Cancel (also Esc).
  void OnCancel();
};

extern TextEntryDialog g_TextEntryDialog;
