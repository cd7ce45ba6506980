/*
 * Runs a text prompt by callback: Open stores the callback with the starting text, and OnOk hands
 * the edited text to it.
 */
#include "editor/text_entry.h"

#include <cstdio>

TextEntryDialog g_TextEntryDialog;

void TextEntryDialog::Open(const char* text, void (*ok)(const char* text)) {
  if (!ok) return;
  open = true;
  onOk = ok;
  OnTextChange(text ? text : "");
}

void TextEntryDialog::OnTextChange(const char* text) {
  // Windows-1251 has one byte a character, so any cut is whole.
  snprintf(text1004, sizeof text1004, "%s", text ? text : "");
}

void TextEntryDialog::OnOk() {
  if (!open) return;
  // The dialog is closed before the call, so a callback that opens it again is not undone here.
  void (*ok)(const char*) = onOk;
  open = false;
  onOk = nullptr;
  if (ok) ok(text1004);
}

void TextEntryDialog::OnCancel() {
  open = false;
  onOk = nullptr;
}
