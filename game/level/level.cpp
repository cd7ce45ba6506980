/*
 * Holds the level's object list, picks targets from it and carries out the editor's changes with
 * undo and redo. An edit stores a snapshot in the undo ring and ends its step with CloseUndoGroup,
 * which also empties the redo stack. Undo copies the present states to that stack before it steps
 * the ring's head back; Redo pops them and steps the head forward over the same entries. A drag
 * spans many calls: the first takes a snapshot, which RecordChange later files as one step.
 */
#include "game/level/level.h"

#include <cstring>

#include "engine/math/random.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"

CLevel g_Level;
uint8_t g_LevelModified;
uint8_t g_LockOneHalf;

namespace {

int NextSlot(int i) { return (i + 1) % kUndoSize; }
// Adding the size first keeps the dividend positive: slot 0 gives 255 % 256 = 255, where -1 % 256
// would be -1 in C++.
int PreviousSlot(int i) { return (i + kUndoSize - 1) % kUndoSize; }

void FillEntry(UndoEntry* entry, CLevelObject* object, int operation) {
  entry->object = object;
  entry->operation = operation;
  entry->catalogueIndex = object->catalogueIndex;
  entry->state = ObjectDescriptor();
  object->SaveDescriptor(&entry->state);
}

}  // namespace

// Level content.

bool CLevel::AppendObject(CLevelObject* object) {
  if (objectCount >= kMaxLevelObjects) return false;
  objects[objectCount++] = object;
  return true;
}

void CLevel::Clear() {
  // Comes before the list is emptied, because DropRedoStack frees redo objects that Holds can't
  // find there. Afterwards it would free listed objects a second time.
  DropRedoStack();
  for (int i = 0; i < objectCount; i++) delete objects[i];
  memset(objects, 0, sizeof objects);
  objectCount = 0;
  // Walks the live entries from head back to tail. A Removed entry's object is outside the list,
  // so the loop above didn't reach it.
  for (int i = undoHead; i != undoTail;) {
    i = PreviousSlot(i);
    if (undo[i].operation == Removed) delete undo[i].object;
    undo[i].object = nullptr;
  }
  undoTail = undoHead = groupEntries = groupIndex = 0;
  redoGroupTop = -1;
  m_dragObject = nullptr;
}

CLevelObject* CLevel::AddObject(const char* name, const ObjectDescriptor& d) {
  if (objectCount >= kMaxLevelObjects) return nullptr;
  int index = FindGameObject(name);
  if (index < 0) return nullptr;
  CLevelObject* object = CreateLevelObject(index);
  if (!object) return nullptr;
  AppendObject(object);
  object->selected = 0;
  // LoadDescriptor reads g_Level's mode and scroll range, so the header keys must be set by now.
  object->LoadDescriptor(d);
  return object;
}

// Closes the gap with a move, which keeps the drawing order of the rest. The object isn't freed;
// whoever removes it must still hold it.
void CLevel::RemoveObject(CLevelObject* object) {
  for (int i = 0; i < objectCount; i++) {
    if (objects[i] != object) continue;
    memmove(&objects[i], &objects[i + 1], sizeof objects[0] * (size_t)(objectCount - i - 1));
    objects[--objectCount] = nullptr;
    return;
  }
}

int CLevel::FindObjectByName(const char* name) const {
  for (int i = 0; i < objectCount; i++) {
    if (strcmp(objects[i]->name, name) == 0) return i;
  }
  return -1;
}

// From a random start, the first object (in list order, wrapping) that
// `qualifies`; null when none does.
template <typename Qualifies>
CLevelObject* CLevel::FindRandomObject(Qualifies qualifies) const {
  // Callers make sure the list isn't empty. With 5 objects and k = 3 the order tried is 3, 4, 0,
  // 1, 2, so each is tested at most once.
  int k = RandomInt(objectCount);
  for (int tried = 0; tried < objectCount; tried++) {
    CLevelObject* object = objects[(k + tried) % objectCount];
    if (qualifies(object)) return object;
  }
  return nullptr;
}

// Setting isTarget takes an object out of the next search, so none is chosen twice; when nothing
// qualifies the loop ends with fewer than targetnumber.
void CLevel::ChooseDifferences() {
  CRectF window = DifferencesWindow(screenx);
  for (int n = 0; n < targetnumber && objectCount > 0; n++) {
    CLevelObject* chosen = FindRandomObject([&window](const CLevelObject* object) {
      return object->state == Idle && !object->isTarget && object->radius < 70 && window.Contains(object->position);
    });
    if (!chosen) return;
    chosen->isTarget = 1;
    chosen->targetLeft = RandomInt(2) == 0 ? 1 : 0;
  }
}

void CLevel::ChooseRandomTargets() {
  for (int n = 0; n < targetnumber && objectCount > 0; n++) {
    CLevelObject* chosen =
        FindRandomObject([](const CLevelObject* object) { return !object->isTarget && object->radius < 70; });
    if (!chosen) return;
    chosen->isTarget = 1;
  }
}

// Editor operations.

int CLevel::GetSelectedIndex() const {
  for (int i = 0; i < objectCount; i++) {
    if (objects[i]->selected) return i;
  }
  return -1;
}

CLevelObject* CLevel::SelectedObject() const {
  int index = GetSelectedIndex();
  return index < 0 ? nullptr : objects[index];
}

void CLevel::DeselectAll() {
  for (int i = 0; i < objectCount; i++) objects[i]->selected = 0;
}

// Only the catalogue entry is taken over from the given object; the new one starts at its image's
// size and becomes the sole selection.
CLevelObject* CLevel::AddObjectLike(const CLevelObject* object) {
  if (objectCount >= kMaxLevelObjects) return nullptr;
  CLevelObject* added = CreateLevelObject(object->catalogueIndex);
  if (!added) return nullptr;
  DeselectAll();
  AppendObject(added);
  added->selected = 1;
  PushUndo(added, Added);
  CloseUndoGroup();
  g_LevelModified = 1;
  return added;
}

void CLevel::DeleteSelected() {
  CLevelObject* object = SelectedObject();
  if (!object) return;
  PushUndo(object, Removed);
  RemoveObject(object);
  CloseUndoGroup();
  g_LevelModified = 1;
}

// The entry keeps the state before the flip, so that Undo shows the change.
void CLevel::ToggleMirror() {
  CLevelObject* object = SelectedObject();
  if (!object) return;
  PushUndo(object, Changed);
  object->invertobj = !object->invertobj;
  object->UpdateUv();
  CloseUndoGroup();
  g_LevelModified = 1;
}

// Takes the snapshot on the first call of a drag; later calls find the same object in m_dragObject
// and keep it. Must run before the object changes, or the earlier state is lost.
CLevelObject* CLevel::BeginDrag() {
  CLevelObject* object = SelectedObject();
  if (object && object != m_dragObject) {
    m_dragObject = object;
    m_dragStart = ObjectDescriptor();
    object->SaveDescriptor(&m_dragStart);
  }
  return object;
}

// Records the state from before the drag when one was taken for this object.
void CLevel::RecordChange() {
  CLevelObject* object = SelectedObject();
  if (!object) return;
  if (object == m_dragObject) {
    PushUndoState(object, m_dragStart);
  } else {
    PushUndo(object, Changed);
  }
  CloseUndoGroup();
  g_LevelModified = 1;
}

void CLevel::MoveSelected(const CVec2& delta) {
  // Checked before BeginDrag, so a drag without a grabbed handle takes no snapshot.
  if (g_EditorGrip < 0 || g_EditorGrip > 4) return;
  CLevelObject* object = BeginDrag();
  if (!object) return;
  if (g_EditorGrip == 0) {
    object->position += delta;
  } else {
    // Grips 1 to 4 are corners 0 to 3. Moving one can change the farthest distance from position,
    // hence the new radius.
    object->corners[g_EditorGrip - 1] += delta;
    object->ComputeRadius();
  }
  object->UpdateCorners();
}

void CLevel::ScaleSelected(const CVec2& delta) {
  CLevelObject* object = BeginDrag();
  if (object) object->ScaleBy(delta);
}

void CLevel::RotateSelected(const CVec2& delta) {
  CLevelObject* object = BeginDrag();
  // Only the vertical movement counts: delta.y = 3 turns the object by 30 degrees.
  if (object) object->Rotate(delta.y * 10);
}

// The undo ring and the redo stack.

void CLevel::PushUndo(CLevelObject* object, int operation) {
  UndoEntry& entry = undo[undoHead];
  FillEntry(&entry, object, operation);
  undoHead = NextSlot(undoHead);
  // Head equal to tail means an empty ring, so a full one must not look like that: the tail moves
  // on and at most 255 entries stay.
  if (undoHead == undoTail) {
    // The oldest entry drops out; a deleted object only it held goes with it.
    if (undo[undoTail].operation == Removed) delete undo[undoTail].object;
    undo[undoTail].object = nullptr;
    undoTail = NextSlot(undoTail);
  }
  groupEntries++;
}

void CLevel::PushUndoState(CLevelObject* object, const ObjectDescriptor& d) {
  PushUndo(object, Changed);
  undo[PreviousSlot(undoHead)].state = d;
}

bool CLevel::Holds(const CLevelObject* object) const {
  for (int i = 0; i < objectCount; i++) {
    if (objects[i] == object) return true;
  }
  return false;
}

// The stack owns its undone additions, and a deletion whose undo found the
// list full. Each object is freed once: the entries below that name it too
// (the undone deletion of an undone addition) let go of it.
void CLevel::DropRedoStack() {
  for (int i = redoTop; i >= 0; i--) {
    CLevelObject* object = redo[i].object;
    redo[i].object = nullptr;
    if (!object) continue;
    if (redo[i].operation == Changed || Holds(object)) continue;
    delete object;
    for (int j = i - 1; j >= 0; j--) {
      if (redo[j].object == object) redo[j].object = nullptr;
    }
  }
  redoTop = -1;
}

// A new change ends what could be redone; the undone additions go with it,
// so the stack never outgrows its entries. The next drag starts from the
// state after this change.
void CLevel::CloseUndoGroup() {
  m_dragObject = nullptr;
  groupSize[groupIndex] = groupEntries;
  groupEntries = 0;
  groupIndex = NextSlot(groupIndex);
  redoGroupTop = -1;
  DropRedoStack();
  UpdateUndoRedoButtons();
}

void CLevel::PushRedo(CLevelObject* object, int operation) {
  if (redoTop + 1 >= kUndoSize) return;
  redoTop++;
  FillEntry(&redo[redoTop], object, operation);
  UpdateUndoRedoButtons();
}

// Must run before the undo is applied, since PushRedo records each object as it is now. Entries go
// in newest first: a group A, B is pushed as B, A, so Redo pops them in the original order.
void CLevel::SaveRedoGroup() {
  int size = groupSize[PreviousSlot(groupIndex)];
  int pushed = 0;
  for (int i = undoHead; pushed < size && i != undoTail; pushed++) {
    i = PreviousSlot(i);
    PushRedo(undo[i].object, undo[i].operation);
  }
  if (redoGroupTop + 1 >= kUndoSize) return;
  redoGroupTop++;
  redoGroupSize[redoGroupTop] = pushed;
}

void CLevel::ApplyUndoEntry(const UndoEntry& entry) {
  switch (entry.operation) {
    case Changed: entry.object->LoadDescriptor(entry.state); break;
    case Removed: AppendObject(entry.object); break;
    case Added: RemoveObject(entry.object); break;
  }
}

void CLevel::ApplyRedoEntry(const UndoEntry& entry) {
  switch (entry.operation) {
    case Changed: entry.object->LoadDescriptor(entry.state); break;
    case Removed: RemoveObject(entry.object); break;
    case Added: AppendObject(entry.object); break;
  }
}

void CLevel::Undo() {
  if (undoHead == undoTail) return;
  // A snapshot from before this step would be stale, and RecordChange would file it as the earlier
  // state of the next change.
  m_dragObject = nullptr;
  SaveRedoGroup();
  int size = groupSize[PreviousSlot(groupIndex)];
  // The tail test stops the loop when part of the group has already dropped out of the ring.
  for (int applied = 0; applied < size && undoHead != undoTail; applied++) {
    undoHead = PreviousSlot(undoHead);
    ApplyUndoEntry(undo[undoHead]);
  }
  groupIndex = PreviousSlot(groupIndex);
  UpdateUndoRedoButtons();
  g_LevelModified = 1;
}

void CLevel::Redo() {
  if (redoGroupTop < 0 || redoTop < 0) return;
  m_dragObject = nullptr;
  int size = redoGroupSize[redoGroupTop];
  int applied = 0;
  for (; applied < size && redoTop >= 0; applied++) {
    ApplyRedoEntry(redo[redoTop]);
    redo[redoTop].object = nullptr;
    redoTop--;
  }
  redoGroupTop--;
  // The undone entries are still in the ring: step over as many as came back.
  for (int i = 0; i < applied; i++) undoHead = NextSlot(undoHead);
  groupIndex = NextSlot(groupIndex);
  UpdateUndoRedoButtons();
  g_LevelModified = 1;
}
