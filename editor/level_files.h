// The one level file the editor edits, named by a stage and a level number:
// "level_%.2i.lev" (level + 1) in "stage%.2i" (stage + 1) under the levels
// folder. Every change of the edited level goes through LoadEditedLevel,
// which asks first when the level holds unsaved changes.
#pragma once

#include <cstdint>

extern int32_t g_EditorStageIndex;  // from 0
extern int32_t g_EditorLevelIndex;  // from 0
extern char g_EditorLevelFile[64];

// IDNO without asking when the level is unchanged; otherwise the
// Yes/No/Cancel question, Yes saving first. Returns IDYES, IDNO or IDCANCEL;
// a Yes whose save fails returns IDCANCEL, so nothing goes on to lose the edits.
int AskSaveChanges();
// Writes the level into its stage folder (made when missing) and starts the
// "Level Saved!" indicator; false when the file could not be written. While
// the indicator runs it writes nothing, and is false when the level changed
// since the save before, so that nothing goes on to drop the change.
bool SaveEditedLevel();
// Reads the edited level's file after the question (Cancel stops); a missing
// file gives an empty level.
void LoadEditedLevel();
// Steps to the previous or next level or stage after the question; the
// previous step does nothing at level or stage 1.
void EditPreviousLevel();
void EditNextLevel();
void EditPreviousStage();
void EditNextStage();
// "Reset level": after Yes the level is read again from its file, its edits
// given up without a second question.
void AskResetLevel();
// "New level": after Yes the view empties the level at its next update.
void AskClearLevel();
// Opens the level's file, or the comics script "comics.txt" of the language
// folder, in the desktop's associated program; nothing when the file is missing.
void OpenLevelFileExternally();
void OpenComicsFileExternally();
// The test run: the level saved, then played on the game-play screen in the
// 800 x 600 game window; the game-play screen comes back to the editor when
// the run ends. A level that could not be saved is not run, so the run always
// plays what is on disk.
void RunLevelTest();
