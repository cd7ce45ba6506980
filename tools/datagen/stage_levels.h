// The demo game's stages 2 to 22: three to ten levels each, composed from the
// catalogue over the drawn scenes in every game mode and mini-game kind.
// Later stages hide their targets among more decoys, smaller, more turned and
// more tinted toward the scene, partly behind the scenes' covers and each
// other, with less time; every target's centre stays in sight, so each can
// be found and clicked. Runs inside the level generator's set-up.
#pragma once

void GenerateStageLevels();
// The names of the catalogue groups that the group levels ask for, as their
// tasks name them: the text table's "group_<group>" in both languages.
void AddGroupNames();
// The text-table captions of a name-list level just composed in g_Level.
void AddNameListCaptions(int stage, int level);
