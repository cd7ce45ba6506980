// The modal text entry's panel: a popup over every window with the edit
// line, OK (also Enter) and Cancel (also Esc).
#include <imgui.h>

#include "editor/panels/panels.h"
#include "editor/text_entry.h"
#include "platform/win32/codepage.h"

namespace {

// "Введите текст"; the id stays the same whatever the title.
const char kTitle[] = "\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xF2\xE5\xEA\xF1\xF2###TextEntry";
const ImVec2 kButtonSize(70, 20);
constexpr float kEditWidth = 220;

}  // namespace

void DrawTextEntryPanel() {
  TextEntryDialog& dialog = g_TextEntryDialog;
  char title[96];
  PanelText(kTitle, title, sizeof title);
  if (!ImGui::IsPopupOpen(title)) {
    ImGui::OpenPopup(title);
    ImGui::SetNextWindowFocus();
  }
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    dialog.OnCancel();
    return;
  }
  // Windows-1251 takes one byte a character, UTF-8 up to three.
  char text[3 * kTextEntryCapacity];
  PanelText(dialog.text1004, text, sizeof text);
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(kEditWidth);
  bool enter = ImGui::InputText("##1004", text, sizeof text, ImGuiInputTextFlags_EnterReturnsTrue);
  if (ImGui::IsItemEdited() || enter) {
    char typed[kTextEntryCapacity];
    Utf8ToCp1251(text, typed, sizeof typed);
    dialog.OnTextChange(typed);
  }
  bool ok = ImGui::Button("OK", kButtonSize) || enter;
  ImGui::SameLine();
  char cancelLabel[32];
  bool cancel = ImGui::Button(PanelText("\xCE\xF2\xEC\xE5\xED\xE0", cancelLabel, sizeof cancelLabel), kButtonSize) ||
                ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));  // "Отмена"
  if (ok) {
    dialog.OnOk();
  } else if (cancel) {
    dialog.OnCancel();
  }
  if (!dialog.open) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}
