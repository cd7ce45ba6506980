// The "Editor" window's panel: draws g_ToolsDialog and hands its events to
// the model.
#include <imgui.h>

#include <cstdio>

#include "editor/bitmap_host.h"
#include "editor/panels/panels.h"
#include "editor/tools_window.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "platform/gui/gui.h"

namespace {

const ImVec2 kWindowPos(4, 40), kWindowSize(200, 540);
const ImVec2 kButtonSize(42, 22);
constexpr float kTreeHeight = 150;
const ImU32 kChosenText = IM_COL32(200, 0, 0, 255);
const ImU32 kPlainText = IM_COL32(0, 0, 0, 255);

// Asks about the item drawn last, so it has to follow its widget directly, before another item is
// submitted.
void ToolTipOf(int control) {
  const char* tip = g_ToolsDialog.toolTips.Find(control);
  char text[128];
  if (tip && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", PanelText(tip, text, sizeof text));
}

// The two flags are copies taken before the click is handled, so each push and pop stays paired
// even when OnCommand changes the dialog's state in between.
void CommandButton(const char* label, int control, bool pressed = false, bool enabled = true) {
  if (pressed) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
  if (!enabled) ImGui::BeginDisabled();
  if (ImGui::Button(label, kButtonSize)) g_ToolsDialog.OnCommand(control);
  if (!enabled) ImGui::EndDisabled();
  if (pressed) ImGui::PopStyleColor();
  ToolTipOf(control);
}

void BackgroundCombo() {
  ToolsDialog& dialog = g_ToolsDialog;
  ImGui::TextUnformatted("Back profile");
  char preview[96] = "";
  // With no selection (-1) or a row outside the list the preview stays empty.
  if (dialog.selection1035 >= 0 && dialog.selection1035 < g_BackgroundCount)
    PanelText(g_BackgroundNames[dialog.selection1035], preview, sizeof preview);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::BeginCombo("##1035", preview)) {
    for (int i = 0; i < g_BackgroundCount; i++) {
      char name[96];
      // The row number goes into the ID, so two backgrounds of one name remain separate items.
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(g_BackgroundNames[i], name, sizeof name), i == dialog.selection1035))
        dialog.OnBackgroundSelect(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ToolTipOf(kBackgroundCombo);
}

void Buttons() {
  ToolsDialog& dialog = g_ToolsDialog;
  CommandButton("Sel", kSelectModeButton, dialog.pressed1001);
  ImGui::SameLine();
  CommandButton("Move", kMoveModeButton, dialog.pressed1013);
  ImGui::SameLine();
  CommandButton("Rot", kRotateModeButton, dialog.pressed1014);
  ImGui::SameLine();
  CommandButton("Scale", kScaleModeButton, dialog.pressed1015);
  CommandButton("z", kZoomOneButton);
  ImGui::SameLine();
  CommandButton("Inv", kMirrorButton);
  ImGui::SameLine();
  CommandButton("Del", kDeleteButton);
  // Undo and Redo are enabled by the picture number in the model, so they turn grey only after
  // UpdateUndoRedoBitmaps has run.
  CommandButton("Undo", kUndoButton, false, dialog.bitmap1033 == kUndoBitmap);
  ImGui::SameLine();
  CommandButton("Redo", kRedoButton, false, dialog.bitmap1034 == kRedoBitmap);
}

// The items under `parent` in insertion order, each with its own children.
void TreeItems(int parent) {
  ToolsDialog& dialog = g_ToolsDialog;
  // Each open item scans the whole flat table for its children. The recursion ends because
  // FillGroupTree only gives an item a parent with a lower index.
  for (int i = 0; i < dialog.treeCount; i++) {
    const GroupTreeItem& item = dialog.tree[i];
    if (item.parentItem != parent) continue;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (!item.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
    if (i == dialog.selection1042) flags |= ImGuiTreeNodeFlags_Selected;
    char name[96];
    // The item's index serves as its ID, so groups of the same name open and close independently.
    bool open = ImGui::TreeNodeEx((void*)(intptr_t)i, flags, "%s",
                                  PanelText(g_ObjectGroups[item.group].name, name, sizeof name));
    // A click on the arrow only opens or closes the item; a click elsewhere on the row selects it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) dialog.OnTreeSelect(i);
    if (open) {
      TreeItems(i);
      ImGui::TreePop();
    }
  }
}

// Rows at the palette's own pixel geometry, scrolled; a press goes to the
// model with the point in the group box's pixels.
void Palette() {
  ImGui::BeginChild("##palette", ImVec2(0, 0), true);
  // Taken before the rows are laid out. It moves with the scroll position, so both the drawing and
  // the click below stay correct in a scrolled list.
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  int rows = 0;
  // k counts objects within the chosen group and index is the place in the catalogue. The first -1
  // ends the list, so no group chosen means no rows.
  for (int k = 0;; k++, rows++) {
    int index = PaletteObject(k);
    if (index < 0) break;
    const GameObjectInfo& entry = g_GameObjects[index];
    ImVec2 thumb(origin.x + kPaletteThumbX, origin.y + (float)(kPaletteRowPitch * k));
    ImVec2 thumbEnd(thumb.x + kPaletteThumbSize, thumb.y + kPaletteThumbSize);
    // An entry without a thumbnail or texture still gets its frame and its text.
    if (const BitmapItem* bitmap = entry.thumbnail)
      if (void* texture = GuiPixelsTexture(bitmap, bitmap->pixels, bitmap->width, bitmap->height))
        draw->AddImage(texture, thumb, thumbEnd);
    draw->AddRect(thumb, thumbEnd, kPlainText);
    bool chosen = index == g_PaletteItem;
    if (chosen && g_TickBitmap)
      if (void* tick = GuiPixelsTexture(g_TickBitmap, g_TickBitmap->pixels, g_TickBitmap->width, g_TickBitmap->height))
        draw->AddImage(tick, thumb,
                       ImVec2(thumb.x + (float)g_TickBitmap->width, thumb.y + (float)g_TickBitmap->height));
    char name[96], line[112];
    snprintf(line, sizeof line, "%i. %s", k + 1, PanelText(entry.name, name, sizeof name));
    draw->AddText(ImVec2(origin.x + kPaletteTextX, thumb.y + 6), chosen ? kChosenText : kPlainText, line);
  }
  // Draw-list calls take no layout space, so this blank item gives the child its scroll height: 10
  // rows make 350 pixels.
  ImGui::Dummy(ImVec2(1, (float)(kPaletteRowPitch * rows)));
  if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(0)) {
    ImVec2 mouse = ImGui::GetMousePos();
    // The origin is the top of row 0, which the model places at y 195, hence the added
    // kPaletteTop. A press 40 pixels below the origin arrives as y 235 and falls in row 1.
    g_ToolsDialog.OnPaletteClick((int)(mouse.x - origin.x), (int)(mouse.y - origin.y) + kPaletteTop);
  }
  ImGui::EndChild();
}

}  // namespace

void DrawToolsPanel() {
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Editor", &open)) {
    // Without the child-window flag the mouse over the tree or the palette would not count as over
    // this window.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows)) g_ToolsDialog.OnMouseMove();
    BackgroundCombo();
    Buttons();
    ImGui::Separator();
    ImGui::TextUnformatted("Object group");
    ImGui::BeginChild("##1042", ImVec2(0, kTreeHeight), true);
    TreeItems(-1);
    ImGui::EndChild();
    // Drawn after the tree, so a group selected there shows its objects in the same frame.
    Palette();
  }
  // ImGui needs End even when Begin returned false for a collapsed window.
  ImGui::End();
  // The close is passed on after End, so the model does not change while its window is being
  // built.
  if (!open) g_ToolsDialog.OnClose();
}
