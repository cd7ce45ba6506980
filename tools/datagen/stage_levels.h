// The demo game's stages 2 to 22: each a handful of levels composed from the
// catalogue over the drawn scenes, in the find modes, the lists, the
// differences, the pairs and the swaps, so that every target hides fairly
// and can be found. Runs inside the level generator's set-up.
#pragma once

void GenerateStageLevels();
// The names of the catalogue groups that the group levels ask for, as their
// tasks name them: the text table's "group_<group>" in both languages.
void AddGroupNames();
// The text-table captions of a name-list level just composed in g_Level.
void AddNameListCaptions(int stage, int level);
