/*
 * Builds the tree of menu pages from the text of "menu.txt" and then runs the current page frame
 * by frame. BuildMenuTree works recursively: each page reads its block and builds the pages named
 * there, after which the drawing callbacks are attached. UpdateMenu advances the slides, runs the
 * action left pending by a key once the closing slide ends, and only on a standing page reads
 * hover, drag and keys. DrawMenu then registers the rectangles that the next update tests. The
 * selection is both a hit rectangle index and a child index of the current page, so buttons must
 * be registered in item order.
 */
#include "frontend/menu/menu.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/app/folders.h"
#include "engine/audio/sound.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/input/mouse_mapping.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu_input.h"
#include "frontend/menu/menu_page_drawing.h"
#include "game/play/timers.h"
#include "game/play/scene.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "platform/win32/process.h"
#include "platform/win32/messagebox.h"

// Records are only appended and never move, so the parent and child pointers between pages stay
// valid until ResetMenu clears the whole table.
MenuPage g_MenuPages[kMaxMenuPages];
int g_MenuPageCount;
MenuPage* g_CurrentMenuPage;

bool g_HoverOnSelection;
bool g_MenuClosing;
float g_MenuSlideTimer;
float g_MenuSlideProgress;
float g_MenuSlideOffset;
bool g_MenuActivatePending;
bool g_MenuBackPending;
bool g_MenuMouseHeld;
bool g_MenuMouseMoved;
bool g_MenuDismissed;
float g_MenuHighlightClock;
char16_t g_MessageText[kMessageTextLength];

namespace {

// "menu.txt" while the tree is built: UTF-16 units read from the bytes, so
// the buffer need not be aligned.
struct MenuText {
  const unsigned char* bytes;
  size_t units;
  char16_t At(size_t i) const { return (char16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8); }
};
MenuText g_MenuText;

// The current page was drawn since it opened.
bool g_MenuPageDrawn;

// The previous update's selection and focus, so that a change is heard.
int32_t g_HeardSelection = -1;
int32_t g_HeardFocus = -1;

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// The first position where `name` followed by "=" starts, or -1.
long FindBlockHeader(const char16_t* name) {
  // The bound start + length < units keeps the unit after the name inside the text, because that
  // unit is read to test for "=".
  size_t length = WideLength(name);
  const MenuText& text = g_MenuText;
  for (size_t start = 0; start + length < text.units; start++) {
    size_t i = 0;
    while (i < length && text.At(start + i) == name[i]) i++;
    if (i == length && text.At(start + length) == u'=') return (long)start;
  }
  return -1;
}

// Moves past the line end at `*at` (CR LF, CR or LF); false at the end of the text.
bool SkipLineEnd(size_t* at) {
  // One line end is passed per call. Two in a row therefore leave `*at` on the second, ReadLine
  // then returns an empty name, and BuildChildren takes that as the end of the block.
  if (*at >= g_MenuText.units) return false;
  if (g_MenuText.At(*at) == u'\r') ++*at;
  if (*at < g_MenuText.units && g_MenuText.At(*at) == u'\n') ++*at;
  return *at < g_MenuText.units;
}

// Reads the line at `*at` into `out` (cut to 63 units) and moves to its end.
void ReadLine(size_t* at, char16_t* out) {
  int n = 0;
  while (*at < g_MenuText.units && !IsLineEnd(g_MenuText.At(*at))) {
    // Units past the 63rd are not stored but are still passed over, so a long name cannot leave
    // its tail to be read as the next item.
    if (n < kMenuNameLength - 1) out[n++] = g_MenuText.At(*at);
    ++*at;
  }
  out[n] = 0;
}

// Recurses through BuildMenuPage, so the read position is a local: a child that looks up its own
// block does not disturb the place in this one. A page without a block stays without children.
void BuildChildren(MenuPage* page) {
  long header = FindBlockHeader(page->name);
  if (header < 0) return;
  size_t at = (size_t)header;
  while (at < g_MenuText.units && !IsLineEnd(g_MenuText.At(at))) at++;
  while (SkipLineEnd(&at)) {
    char16_t childName[kMenuNameLength];
    ReadLine(&at, childName);
    // An empty line ends the block; items past the capacity are not built.
    if (!childName[0] || page->childCount >= kMaxMenuChildren) break;
    MenuPage* child = BuildMenuPage(childName, page);
    if (child) page->children[page->childCount++] = child;
  }
}

MenuPage* BuildRoot(const char16_t* name) { return BuildMenuPage(name, nullptr); }

// Attaches a callback to a page that the tree must hold; false when it does not.
bool Attach(const char16_t* name, MenuDrawCallback draw) {
  MenuPage* page = FindMenuPage(name);
  if (!page) return false;
  page->draw = draw;
  return true;
}

// While this holds, OpenMenuPageRecord ignores requests and UpdateMenu leaves the input unread.
bool SlideRuns() { return g_MenuOpening || g_MenuClosing; }

void PlayMenuSound() { PlaySoundEffectAtVolume("menu2.ogg", 1.0f); }

bool Inside(float value, float low, float high) { return value > low && value < high; }

// A text button drawn without a text of its own shows the item of its index.
const char16_t* ItemCaption(int index) {
  MenuPage* item = GetMenuItem(index);
  return item ? item->caption : nullptr;
}

}  // namespace

void ResetMenu() {
  g_MenuButtonCaption = ItemCaption;
  memset(g_MenuPages, 0, sizeof g_MenuPages);
  g_MenuPageCount = 0;
  g_CurrentMenuPage = nullptr;
  g_MenuOpening = g_MenuClosing = g_MenuPageDrawn = false;
  g_MenuActivatePending = g_MenuBackPending = false;
  g_MenuMouseHeld = g_MenuMouseMoved = false;
  g_MenuDismissed = false;
  g_TextEntryActive = false;
  g_TypedName[0] = 0;
  g_TypedNameLength = g_TypedNameCaret = 0;
  g_MenuPendingKey = 0;
  ResetMenuWidgets();
  g_MenuSlideOffset = g_MenuSlideTimer = g_MenuSlideProgress = 0;
  g_MenuSelection = 0;
  g_MenuFocus = -1;
  g_HeardSelection = g_HeardFocus = -1;
  g_MessageText[0] = 0;
}

// The name decides identity: a name listed by several pages gives one shared record, whose parent
// is the page that built it first.
MenuPage* BuildMenuPage(const char16_t* name, MenuPage* parent) {
  if (MenuPage* page = FindMenuPage(name)) return page;
  if (g_MenuPageCount >= kMaxMenuPages) return nullptr;
  // The record is claimed and named before its children are built. A page named again somewhere
  // below itself is then found by FindMenuPage, which ends the recursion.
  MenuPage* page = &g_MenuPages[g_MenuPageCount++];
  memset(page, 0, sizeof *page);
  WideCopy(page->name, kMenuNameLength, name);
  if (const char16_t* caption = GetText(page->name)) WideCopy(page->caption, kMenuNameLength, caption);
  page->parent = parent;
  BuildChildren(page);
  return page;
}

const char* BuildMenuTree(const char* data, size_t size) {
  g_MenuText.bytes = (const unsigned char*)data;
  // An odd last byte is dropped by the division, and null data gives zero units, so every search
  // fails and the roots are built without children.
  g_MenuText.units = data ? size / 2 : 0;
  if (g_MenuText.units > 0 && g_MenuText.At(0) == 0xFEFF) {
    g_MenuText.bytes += 2;
    g_MenuText.units--;
  }
  MenuPage* main = BuildRoot(u"main");
  BuildMenuPage(u"profiles", main);
  for (const char16_t* root : {u"loadgamequest", u"levelcomplete", u"defeat", u"target", u"target2", u"gameplay",
                               u"gameplay2", u"messageboxok", u"messageboxyn"})
    BuildRoot(root);
  // Built after "main", whose blocks are expected to have created "newgame". If that page does not
  // exist, the parent is null and "persmenu" becomes a root.
  BuildMenuPage(u"persmenu", FindMenuPage(u"newgame"));
  BuildRoot(u"gamepause");
  // The caller releases the buffer after this function returns, so the pointer into it is dropped
  // as soon as the last block is read.
  g_MenuText = MenuText();

  // Every page a player can reach waits on its items to be left, all but
  // the question nobody asks and the credits roll, which needs none.
  struct Binding {
    const char16_t* page;
    const char* name;
    MenuDrawCallback draw;
    bool needsItems;
  };
  static const Binding kBindings[] = {
      {u"main", "main", DrawMainPage, true},
      {u"profiles", "profiles", DrawProfilesPage, true},
      {u"loadgamequest", "loadgamequest", DrawLoadGameQuestPage, false},
      {u"levelcomplete", "levelcomplete", DrawLevelCompletePage, true},
      {u"defeat", "defeat", DrawDefeatPage, true},
      {u"target", "target", DrawTargetPage, true},
      {u"target2", "target2", DrawTargetPage, true},
      {u"gameplay", "gameplay", nullptr, true},
      {u"gameplay2", "gameplay2", nullptr, true},
      {u"messageboxok", "messageboxok", DrawMessageBoxPage, true},
      {u"messageboxyn", "messageboxyn", DrawMessageBoxPage, true},
      {u"newgame", "newgame", DrawNewGamePage, true},
      {u"options", "options", DrawOptionsPage, true},
      {u"newprofile", "newprofile", DrawProfileNamePage, true},
      {u"rename", "rename", DrawProfileNamePage, true},
      {u"credits", "credits", DrawCreditsPage, false},
      {u"persmenu", "persmenu", DrawCharacterPage, true},
      {u"gamepause", "gamepause", DrawGamePausePage, true},
  };
  // This loop must finish before the item test below: it returns for any absent page, which is why
  // the second loop can use the result of FindMenuPage without a null test.
  for (const Binding& binding : kBindings)
    if (!Attach(binding.page, binding.draw)) return binding.name;
  // A cut file can end before a page's block: such a page would open with
  // no way out of it.
  for (const Binding& binding : kBindings)
    if (binding.needsItems && FindMenuPage(binding.page)->childCount == 0) return binding.name;
  return nullptr;
}

void InitMenu() {
  ResetMenu();
  int32_t size = 0;
  char* data = LoadFile("menu.txt", &size, true);
  const char* missing = BuildMenuTree(data, (size_t)size);
  ReleaseFile(data);
  if (missing) {
    char text[256];
    char16_t name[kMenuNameLength];
    AnsiToWide(missing, name, kMenuNameLength - 1);
    // BuildMenuTree returns a name for two different failures. Whether the page exists in the
    // table tells them apart.
    const char* format = FindMenuPage(name) ? "menu.txt has no items for the page \"%s\".\nProgram will now stop."
                                            : "menu.txt has no page \"%s\".\nProgram will now stop.";
    snprintf(text, sizeof text, format, missing);
    MessageBoxA(g_Window, text, "Loading Error", MB_ICONERROR);
    ExitProcess(1);
  }
}

MenuPage* FindMenuPage(const char16_t* name) {
  for (int i = 0; i < g_MenuPageCount; i++)
    if (!WideCompare(g_MenuPages[i].name, name)) return &g_MenuPages[i];
  return nullptr;
}

bool IsMenuPage(const MenuPage* page, const char16_t* name) { return page && !WideCompare(page->name, name); }

MenuPage* GetMenuItem(int index) {
  MenuPage* page = g_CurrentMenuPage;
  return page && index >= 0 && index < page->childCount ? page->children[index] : nullptr;
}

void OpenMenuPage(const char16_t* name) { OpenMenuPageRecord(FindMenuPage(name)); }

// A closing slide keeps g_CurrentMenuPage, since the chosen item is looked up among its children
// when the slide ends. For a new page the focus is cleared before OnMenuPageOpened, which may set
// one, but the selection is zeroed after it, so a caller that wants another selection must set it
// after this call.
void OpenMenuPageRecord(MenuPage* page) {
  if (SlideRuns()) return;
  if (!page) {
    g_MenuClosing = true;
    g_MenuSlideTimer = 0;
    return;
  }
  g_CurrentMenuPage = page;
  g_MenuFocus = -1;
  ResetMenuWidgets();
  g_MenuOpening = true;
  g_MenuPageDrawn = false;
  OnMenuPageOpened();
  g_MenuSelection = 0;
  g_MenuSlideTimer = 0;
  g_MenuHighlightClock = 0;
}

// The box's parent is set to the page that asks on every call. Back returns there, and the Yes and
// OK answers read it to learn what was asked.
void ShowMessageBox(const char16_t* text, bool okOnly) {
  WideCopy(g_MessageText, kMessageTextLength, text ? text : u"");
  MenuPage* box = FindMenuPage(okOnly ? u"messageboxok" : u"messageboxyn");
  if (!box) return;
  box->parent = g_CurrentMenuPage;
  OpenMenuPageRecord(box);
}

void DrawMenu() {
  ResetMenuWidgets();
  MenuPage* page = g_CurrentMenuPage;
  if (!page) return;
  // The first drawing of a page binds its widgets to the callers' values as
  // its opening slide does, also when one long frame ended the slide before
  // the page was drawn: the callers must not take stale records (the options
  // page would save them as the volumes).
  bool opening = g_MenuOpening;
  // The widgets read this flag to choose the direction in which values are copied. It is raised
  // only for the page's drawing and put back afterwards, so the slide in UpdateMenu is not started
  // again.
  if (!g_MenuPageDrawn) g_MenuOpening = true;
  if (page->draw) {
    page->draw();
  } else if (!IsMenuPage(page, u"gameplay") && !IsMenuPage(page, u"gameplay2") && !IsMenuPage(page, u"defeat")) {
    if (page->childCount > 0) DrawDefaultItemList();
  } else {
    float p = g_MenuSlideProgress;
    // The list comes in from above as the square of the progress: 500 units up at 1, 125 at 0.5
    // and centred at 0.
    DrawFramedItemList(0, 500 * p * p, 18, true, 0, -1);
  }
  g_MenuOpening = opening;
  g_MenuPageDrawn = true;
  // A page whose closing slide has ended is drawn collapsed; its buttons and
  // widgets are not there to be hovered or clicked.
  if (!SlideRuns() && g_MenuSlideProgress >= 1) ResetMenuWidgets();
}

void UpdateMenu() {
  float frame = g_FrameTimeMs;
  // The closing slide is handled before the opening one. An action that opens a page resets the
  // timer, so the new page's slide begins in this same update at progress 1 and no frame shows it
  // standing first.
  if (g_MenuClosing) {
    float t = g_MenuSlideTimer / kMenuSlideMs;
    g_MenuSlideProgress = t;
    // The square makes the page start slowly and speed up: 150 units after 150 ms, nearly 600 at
    // the end.
    g_MenuSlideOffset = 600 * t * t;
    g_MenuSlideTimer += frame;
    if (g_MenuSlideTimer > kMenuSlideMs) {
      g_MenuSlideProgress = 1;
      // Cleared before the pending action runs, because OpenMenuPageRecord ignores every call
      // while a slide runs and the next page would never open.
      g_MenuClosing = false;
      if (g_MenuActivatePending) ActivateMenuItem();
      if (g_MenuBackPending) ActivateMenuBack();
    }
  }
  if (g_MenuOpening) {
    // Progress runs backwards here, from 1 to 0, so the offset falls from 300 and slows down
    // towards rest: at 150 ms it is 75.
    float t = 1 - g_MenuSlideTimer / kMenuSlideMs;
    g_MenuSlideProgress = t;
    g_MenuSlideOffset = 300 * t * t;
    g_MenuSlideTimer += frame;
    if (g_MenuSlideTimer > kMenuSlideMs) {
      g_MenuSlideProgress = 0;
      g_MenuSlideOffset = 0;
      g_MenuOpening = false;
    }
  }
  // Changes made by the hover and key code are heard in the update after them. The remembered
  // values are stored even when no sound plays, so a change during a slide stays silent instead of
  // being heard late.
  if (g_MenuSelection != g_HeardSelection && g_MenuSelection >= 0 && g_MenuSlideProgress == 0) PlayMenuSound();
  g_HeardSelection = g_MenuSelection;
  if (g_MenuFocus != g_HeardFocus && g_MenuSlideProgress == 0) PlayMenuSound();
  g_HeardFocus = g_MenuFocus;

  g_MenuHighlightClock += frame;
  // Maps the sine to 0..1, one pulse taking about 1257 ms. The second colour component then swings
  // between 150 and 200, and the bar's last one between 50 and 70.
  float s = sinf(g_MenuHighlightClock * 0.005f) * 0.5f + 0.5f;
  g_MenuHighlightColor = CColor32(255, 150 + (int)(s * 50), 0, 255);
  g_MenuHighlightBarColor = CColor32(255, 200, 100, 50 + (int)(s * 20));
  if (SlideRuns()) return;
  // Hover comes before the keys, so that an Enter posted by a click acts on the button under the
  // cursor. The moved flag is consumed here; a movement made during a slide therefore still counts
  // on the first update after it.
  UpdateMenuHover();
  g_MenuMouseMoved = false;
  DragMenuSlider();
  HandleMenuKeys();
}

// A resting cursor only reports whether it is over the selection and does not take it, which lets
// the arrow keys move the selection away from it. Once the mouse has moved, the first button
// containing the cursor wins and the widgets are not looked at.
int UpdateMenuHover() {
  CVec2 cursor;
  GetMouseScenePos(&cursor.x, &cursor.y);
  g_HoverOnSelection = false;
  for (int i = 0; i < g_HitRectCount; i++) {
    if (!g_HitRects[i].rect.Contains(cursor)) continue;
    g_HoverOnSelection = i == g_MenuSelection;
    if (g_MenuMouseMoved) {
      g_MenuSelection = i;
      return i;
    }
  }
  for (int i = 0; i < g_MenuWidgetCount; i++) {
    MenuWidget& widget = g_MenuWidgets[i];
    if (!widget.Contains(cursor)) continue;
    // Hovering does not focus a list entry, since its focus marks the chosen row and should change
    // by click. During name entry the focus does not follow the cursor to any widget.
    if (widget.type == MenuWidgetType::Link)
      widget.checked = true;
    else if (widget.type != MenuWidgetType::ListEntry && !g_TextEntryActive)
      g_MenuFocus = i;
  }
  return -1;
}

// While the button is held, the position along the track gives the value. With left 0, right 100
// and 5 steps, x = 50 gives 2 and x = 99 gives 4. Positions beyond an end give the end value,
// which keeps the division's result below `steps`. Vertical sliders count from the top, since y
// points up.
void DragMenuSlider() {
  if (!g_MenuMouseHeld) return;
  CVec2 c;
  GetMouseScenePos(&c.x, &c.y);
  for (int i = 0; i < g_MenuWidgetCount; i++) {
    MenuWidget& w = g_MenuWidgets[i];
    // The track reaches 25.6 units past both ends so that the end values are easy to hit.
    // ClickWidget steps a horizontal slider only from that distance outwards, so dragging and
    // stepping do not overlap.
    if (w.type == MenuWidgetType::HorizontalSlider && Inside(c.x, w.left - 25.6f, w.right + 25.6f) &&
        Inside(c.y, w.bottom, w.top)) {
      if (c.x <= w.left) w.value = 0;
      else if (c.x >= w.right) w.value = (int16_t)(w.steps - 1);
      else w.value = (int16_t)((c.x - w.left) / (w.right - w.left) * (float)w.steps);
    } else if (w.type == MenuWidgetType::VerticalSlider && !g_CharacterPageOpen && !StageChoiceLocked() &&
               c.y > w.bottom - 25.6f && c.y < w.top + 25.6f && Inside(c.x, w.left, w.right)) {
      if (c.y >= w.top) w.value = 0;
      else if (c.y <= w.bottom) w.value = (int16_t)(w.steps - 1);
      else w.value = (int16_t)((w.top - c.y) / (w.top - w.bottom) * (float)w.steps);
    }
  }
}

void DrawFocusFrame() {
  // The focus can be set before any widget is registered, as when "profiles" opens, or exceed this
  // frame's count, so it is checked before indexing.
  if (g_MenuWidgetCount < 1 || g_MenuFocus < 0 || g_MenuFocus >= g_MenuWidgetCount) return;
  g_MenuHighlightClock += g_FrameTimeMs;
  float s = sinf(g_MenuHighlightClock * 0.008f) * 0.5f + 0.5f;
  const MenuWidget& w = g_MenuWidgets[g_MenuFocus];
  DrawTextHighlight(CRectF(w.left - 32, w.top + 16, w.right + 32, w.bottom - 16),
                    CColor32(255, 200, 100, 50 + (int)(s * 30)));
}

float MeasureItemListWidth(float size, int first, int end) {
  MenuPage* page = g_CurrentMenuPage;
  if (!page) return -1;
  if (end < 0 || end > page->childCount) end = page->childCount;
  float widest = -1;
  for (int i = first < 0 ? 0 : first; i < end; i++) {
    float w = GetTextWidth(page->children[i]->caption, size);
    if (w > widest) widest = w;
  }
  return widest;
}

float ItemListHeight(float size, int count) {
  if (count <= 0) count = g_CurrentMenuPage ? g_CurrentMenuPage->childCount : 0;
  return 2 * size * (float)count;
}

void DrawItemList(float x, float y, float size, bool centred, int first, int end) {
  MenuPage* page = g_CurrentMenuPage;
  if (!page) return;
  if (end < 0 || end > page->childCount) end = page->childCount;
  if (first < 0) first = 0;
  float h = ItemListHeight(size, end - first), w = MeasureItemListWidth(size, first, end);
  // Centres the rows on y. With y = 140, size 18 and five items the height is 180, the first row
  // lies at 212 and the others follow 36 apart down to 68.
  float rowY = y + h / 2 - size;
  if (!centred) x -= w / 2 - size;
  float c = centred ? w / 2 : 0;
  for (int i = first; i < end; i++) {
    const MenuPage* item = page->children[i];
    if (item->greyed) SetTextColorRgba(155, 155, 155, 255);
    else SetTextColorRgba(255, 255, 255, 255);
    if (i == g_MenuSelection) {
      SetTextColorPacked(g_MenuHighlightColor);
      DrawHighlightedText(x, rowY, size, g_MenuHighlightBarColor, item->caption, centred);
    } else {
      DrawTextAt(x, rowY, size, item->caption, centred);
    }
    // Each rectangle is 2 x size high, the same as the row spacing, so neighbouring rows touch
    // without a gap. Its index becomes the selection, so item i needs hit rectangle i: a list
    // starting at `first` expects `first` buttons registered before it.
    AddHitRect(CRectF(x - size - c, rowY + 1.2f * size, x + w - c, rowY - 0.8f * size));
    rowY -= 2 * size;
  }
  SetTextColorRgba(255, 255, 255, 255);
}

void DrawFramedItemList(float x, float y, float size, bool centred, int first, int end) {
  // Here an end of 0 also means all items. The real last row is worked out for the height, because
  // ItemListHeight takes a count and not a range.
  if (end <= 0) end = -1;
  int count = g_CurrentMenuPage ? g_CurrentMenuPage->childCount : 0;
  int last = end < 0 || end > count ? count : end;
  float w = MeasureItemListWidth(size, first, end), h = ItemListHeight(size, last - first);
  DrawMenuPanelCentered(x, y, w + 64, h + 64);
  DrawItemList(x, y, size, centred, first, end);
}

// The slide offset is added to y, so the list drops in from above on opening and leaves upwards on
// closing.
void DrawDefaultItemList() { DrawFramedItemList(210, 140 + g_MenuSlideOffset, 18, true, 0, -1); }
