// What the player calls each catalogue object, in English and in Russian:
// the captions of the name-list levels.
#pragma once

struct ObjectName {
  const char* object;   // the catalogue name
  const char* english;  // UTF-8
  const char* russian;
};

// The names of an object; the object's own name in both languages for one
// the table lacks.
ObjectName NameOfObject(const char* object);
