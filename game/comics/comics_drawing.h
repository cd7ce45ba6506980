// The drawing of the comic scenes from the interpreter's state
// (comics_run.h): the title, or the portrait with its entry and leave
// animations, the speech bubble and the answer panel. Called by the scene
// drawing every frame, in the 2D scene (view 150 units back, orthographic
// 800 x 600, depth 1 to 300), which it leaves as it found it.
#pragma once

// Nothing while no comics run.
void DrawComics();
void DrawPortrait();
void DrawSpeechBubble();
// Also records where each answer was drawn (g_AnswerRects) for the hover.
void DrawAnswerPanel();
