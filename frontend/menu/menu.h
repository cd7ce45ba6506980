// The menu page system: one tree of named pages read from "menu.txt", where
// the items of a page are its child pages. A page opens with a 300 ms
// opening slide and leaves with a 300 ms closing slide, after which the
// chosen item's action or the page's Back action runs. Each frame the menu
// screen (or game play, while an in-game dialog is open) calls UpdateMenu,
// which reads the widgets and buttons the previous frame registered, and then
// DrawMenu, which registers this frame's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/play/front_end_services.h"

constexpr int kMaxMenuPages = 256;
constexpr int kMaxMenuChildren = 16;
constexpr int kMenuNameLength = 64;      // units, the terminator included
constexpr int kMessageTextLength = 256;  // units, the terminator included
constexpr float kMenuSlideMs = 300.0f;

typedef void (*MenuDrawCallback)();

struct MenuPage {
  bool greyed;  // drawn grey in item lists; never set by the program
  int32_t childCount;
  char16_t name[kMenuNameLength];
  char16_t caption[kMenuNameLength];  // the text-table entry of the name, or empty
  MenuPage* parent;                   // where Back goes; null for roots
  MenuPage* children[kMaxMenuChildren];
  MenuDrawCallback draw;  // null: the default item list
};

extern MenuPage g_MenuPages[kMaxMenuPages];
extern int g_MenuPageCount;
extern MenuPage* g_CurrentMenuPage;  // null before the first page opens

// Selection, focus and the opening flag live with the widgets (engine/ui/widgets.h).
extern bool g_HoverOnSelection;
extern bool g_MenuClosing;
extern float g_MenuSlideTimer;
// 0 while a page stands, 1 to 0 while it opens, 0 to 1 while it closes, 1 once closed.
extern float g_MenuSlideProgress;
extern float g_MenuSlideOffset;
extern bool g_MenuActivatePending;
extern bool g_MenuBackPending;
extern bool g_MenuMouseHeld;
extern bool g_MenuMouseMoved;
// Set by Back on "main": the menu stays collapsed until the next click or key.
extern bool g_MenuDismissed;
extern float g_MenuHighlightClock;
extern char16_t g_MessageText[kMessageTextLength];

// Start-up: resets the menu state, loads "menu.txt" (required), builds the
// tree with the page callbacks and releases the file. A tree that lacks a
// page the program needs stops the program with a box naming the page.
void InitMenu();
// Resets the menu state and empties the page table.
void ResetMenu();
// Builds the whole tree from a loaded "menu.txt" (UTF-16LE, an optional
// byte-order mark) and attaches the page callbacks. Pages past 256, items
// past 16 and name units past 63 are dropped. Returns null when every page
// the program needs is there with its items, else the name of the first one
// missing, or else of the first one without items.
const char* BuildMenuTree(const char* data, size_t size);
// The page of that name, created when missing (with its caption and, from its
// block, its children); null when the table is full. An existing page keeps
// its parent and callback. Only valid while BuildMenuTree runs.
MenuPage* BuildMenuPage(const char16_t* name, MenuPage* parent);

MenuPage* FindMenuPage(const char16_t* name);
// Case-sensitive name test; false for a null page.
bool IsMenuPage(const MenuPage* page, const char16_t* name);
// The current page's child at `index`, or null.
MenuPage* GetMenuItem(int index);

// OpenMenuPage, UpdateMenu and DrawMenu, which game play calls too, are
// declared with its front-end services.
// Ignored while a slide runs. A null page starts the closing slide; any other
// becomes current, runs its opening rules and starts its opening slide.
void OpenMenuPageRecord(MenuPage* page);
// The yes/no (or OK) box over the current page; a null text shows nothing.
void ShowMessageBox(const char16_t* text, bool okOnly);

// The button under the cursor becomes the selection when the mouse moved;
// returns its index, or -1. Also the hover highlight of links and the focus.
int UpdateMenuHover();
void DragMenuSlider();
// The pulsing bar behind the focused widget.
void DrawFocusFrame();

// Item lists of the current page, rows first to end - 1 (end < 0: all items).
// The widest caption, or -1 for no rows.
float MeasureItemListWidth(float size, int first, int end);
// 2 x size x count; a count of 0 or less means all items.
float ItemListHeight(float size, int count);
void DrawItemList(float x, float y, float size, bool centred, int first, int end);
void DrawFramedItemList(float x, float y, float size, bool centred, int first, int end);
void DrawDefaultItemList();
