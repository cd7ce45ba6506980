/*
 * Builds the menu from one copy of "menu.txt" once per language and looks for gaps in the result.
 * LoadLanguage replaces the global texts, then ResetMenu and BuildMenuTree renew the global pages,
 * and the captions and text keys are checked against that language. The order matters, since both
 * the texts and the pages are shared state.
 */
#include <cstdio>
#include <initializer_list>

#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_page_drawing.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// The old texts go first; otherwise a key missing in this language could be found in the previous
// one.
void LoadLanguage(const char* folder) {
  FreeTexts();
  LoadTextFile("settings.txt");
  for (const char* table : {"strings.txt", "tips.txt", "menutext.txt", "classicnames.txt", "mgstrings.txt"}) {
    char path[256];
    snprintf(path, sizeof path, "%s%s", folder, table);
    LoadTextFile(path);
  }
}

// Keeps the low byte of each unit, which suits plain ASCII names. At most capacity - 1 characters
// are copied, leaving room for the zero.
void Narrow(const char16_t* text, char* out, size_t capacity) {
  size_t n = 0;
  for (; text[n] && n + 1 < capacity; n++) out[n] = (char)text[n];
  out[n] = 0;
}

}  // namespace

void CheckMenu() {
  int32_t size = 0;
  char* data = LoadFile("menu.txt", &size, false);
  if (!data) {
    ReportFailure("menu.txt", "missing");
    return;
  }
  for (const char* folder : {"txt/1/", "txt/2/"}) {
    LoadLanguage(folder);
    ResetMenu();
    if (const char* missing = BuildMenuTree(data, (size_t)size))
      ReportFailure("menu.txt", "no page \"%s\", or no items for it", missing);
    // Every item is drawn with its caption.
    for (int i = 0; i < g_MenuPageCount; i++)
      for (int k = 0; k < g_MenuPages[i].childCount; k++)
        if (!g_MenuPages[i].children[k]->caption[0]) {
          char name[kMenuNameLength];
          Narrow(g_MenuPages[i].children[k]->name, name, sizeof name);
          ReportFailure(folder, "no caption for the menu item \"%s\"", name);
        }
    for (int i = 0; i < kMenuTextKeyCount; i++)
      if (!GetText(kMenuTextKeys[i])) {
        char key[kMaxTextKey + 1];
        Narrow(kMenuTextKeys[i], key, sizeof key);
        ReportFailure(folder, "no text \"%s\" for the menu", key);
      }
    // The tips are found by position: if the key is text 40, then 41 and 42 must exist too.
    // GetText is tested first, so the index is not used when the key is missing.
    int tip = FindTextIndex(u"adventuretip");
    if (!GetText(u"adventuretip") || !GetTextByIndex(tip + 1) || !GetTextByIndex(tip + 2))
      ReportFailure(folder, "the main page's three tips from \"adventuretip\" on are missing");
  }
  ResetMenu();
  FreeTexts();
  ReleaseFile(data);
}
