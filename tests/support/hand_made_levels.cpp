/*
 * Builds catalogue entries and level objects straight in the global tables, so a test needs no
 * data files. Entries have to be added before objects of their name are placed, since placing
 * looks the name up in the catalogue.
 */
#include "tests/support/hand_made_levels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"

void AddHandMadeEntry(const char* name, int width, int height, TextureEntry* picture) {
  GameObjectInfo& entry = g_GameObjects[g_GameObjectCount];
  memset(&entry, 0, sizeof entry);
  snprintf(entry.name, sizeof entry.name, "%s", name);
  snprintf(entry.fileName, sizeof entry.fileName, "%s.tga", name);
  if (width > 0) {
    snprintf(picture->name, sizeof picture->name, "%s.tga", name);
    picture->width = width;
    picture->height = height;
    entry.image = picture;
  }
  g_GameObjectCount++;
}

CLevelObject* PlaceHandMadeObject(const char* name, CVec2 position) {
  // A throwaway object is made first, only to take over the corners it was given for its entry.
  CLevelObject* shape = CreateLevelObject(FindGameObject(name));
  ObjectDescriptor d;
  d.position = position;
  for (int i = 0; i < 4; i++) d.corners[i] = shape->corners[i];
  delete shape;
  return g_Level.AddObject(name, d);
}

CVec2 EmptyScenePoint(int n, CVec2 avoid) {
  for (float y = -280; y < 260; y += 20) {
    for (float x = -280; x < 390; x += 20) {
      CVec2 point(x, y);
      bool free = (avoid - point).Length() > 10;
      for (int i = 0; i < g_Level.objectCount && free; i++) {
        const CLevelObject* o = g_Level.objects[i];
        free = !o->HitTest(point) && (o->position - point).Length() > o->radius;
      }
      // n drops only at free points, row by row from (-280, -280): n = 2 passes over two free
      // points and returns the third.
      if (free && n-- == 0) return point;
    }
  }
  ADD_FAILURE() << "no empty point in the scene";
  return CVec2();
}
