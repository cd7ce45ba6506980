// The comic scenes of the demo: "pers.txt" with the portraits in "pers", and
// "comics.txt" in both language folders, one scene per stage that has level
// files, one part per level ending in its task line.
#pragma once

// Runs after every level generator: the scenes count the level files written.
void GenerateComics();
