// The level in memory, g_Level: the keys of the level file, the names and
// captions of the list modes, the Differences window, the clock, the objects
// in drawing order (index 0 at the back), and the editor's undo ring and redo
// stack.
#pragma once

#include <cstdint>

#include "game/level/level_object.h"

constexpr int kMaxLevelObjects = 2048;
constexpr int kMaxSelect = 64;
constexpr int kUndoSize = 256;

enum UndoOp {
  Changed = 0,  // the entry holds a state of the object
  Removed = 1,  // the object was taken out of the list; the entry keeps it alive
  Added = 2,    // the object was added to the list
};

struct UndoEntry {
  int32_t catalogueIndex = 0;
  ObjectDescriptor state;
  int32_t operation = Changed;
  CLevelObject* object = nullptr;
};

class CLevel {
 public:
  char levelname[64] = {};
  char targetgroup[64] = {};
  char targetstring[256] = {};
  char levelbackname[32] = {};
  char select[kMaxSelect][64] = {};
  char cname[kMaxSelect][128] = {};
  char16_t caption[kMaxSelect][128] = {};
  float screenx = 0;
  float scrollMin = 0;
  float scrollMax = 0;
  float timeLimitMs = 0;
  float timeLeftMs = 0;
  CLevelObject* objects[kMaxLevelObjects] = {};
  bool dark = false;
  int32_t music = 0;
  int32_t gamemode = 0;
  int32_t targetnumber = 0;
  int32_t objectCount = 0;
  int32_t numselect = 0;
  int32_t groupEntries = 0;
  int32_t undoTail = 0;
  int32_t undoHead = 0;
  int32_t redoTop = -1;
  int32_t groupIndex = 0;
  int32_t redoGroupTop = -1;
  int32_t groupSize[kUndoSize] = {};
  int32_t redoGroupSize[kUndoSize] = {};
  UndoEntry undo[kUndoSize];
  UndoEntry redo[kUndoSize];

  ~CLevel() { Clear(); }

  // Level content.
  void Clear();
  bool Load(const char* fileName);
  bool Save(const char* fileName);
  CLevelObject* AddObject(const char* name, const ObjectDescriptor& d);
  void RemoveObject(CLevelObject* object);
  int FindObjectByName(const char* name) const;
  void ChooseDifferences();
  void ChooseRandomTargets();

  // Editor operations; those without an object act on the selected object.
  int GetSelectedIndex() const;
  void DeselectAll();
  CLevelObject* AddObjectLike(const CLevelObject* object);
  void DeleteSelected();
  void ToggleMirror();
  void RecordChange();
  void MoveSelected(const CVec2& delta);
  void ScaleSelected(const CVec2& delta);
  void RotateSelected(const CVec2& delta);
  void Undo();
  void Redo();

  bool CanUndo() const { return undoHead != undoTail; }
  bool CanRedo() const { return redoTop >= 0 && redoGroupTop >= 0; }

  // Inner operations of the undo code.
  void PushUndo(CLevelObject* object, int operation);
  void PushUndoState(CLevelObject* object, const ObjectDescriptor& d);
  void CloseUndoGroup();
  void PushRedo(CLevelObject* object, int operation);
  void SaveRedoGroup();

 private:
  // The selected object's state before the drag under way, taken by the
  // first move, scale or turn after the last closed undo group.
  CLevelObject* m_dragObject = nullptr;
  ObjectDescriptor m_dragStart;

  CLevelObject* SelectedObject() const;
  template <typename Qualifies>
  CLevelObject* FindRandomObject(Qualifies qualifies) const;
  CLevelObject* BeginDrag();
  bool AppendObject(CLevelObject* object);
  bool Holds(const CLevelObject* object) const;
  void ApplyUndoEntry(const UndoEntry& entry);
  void ApplyRedoEntry(const UndoEntry& entry);
  void DropRedoStack();
  void ResetKeys();
  void ReadHeader(const char* text);
  void ReadObjects(char* text, int limit);
};

extern CLevel g_Level;
extern uint8_t g_LevelModified;
extern uint8_t g_LockOneHalf;
