// glimmer-datagen DIR: writes the complete demo data folder into DIR, the
// same bytes on every run.
#include <cstdio>

#include "tools/datagen/audio.h"
#include "tools/datagen/catalog.h"
#include "tools/datagen/comics_content.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/editor.h"
#include "tools/datagen/engine_content.h"
#include "tools/datagen/engine_render.h"
#include "tools/datagen/front_end_content.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/menu_background_content.h"
#include "tools/datagen/minigame_content.h"
#include "tools/datagen/menu_content.h"
#include "tools/datagen/scene_textures.h"
#include "tools/datagen/play_loop.h"
#include "tools/datagen/scenes.h"
#include "tools/datagen/shared_textures.h"
#include "tools/datagen/texts.h"

int main(int argc, char** argv) {
  // Exactly one argument is accepted; anything else prints the usage and returns 2 before a file
  // is written.
  if (argc != 2) {
    fprintf(stderr, "usage: glimmer-datagen DATA_FOLDER\n");
    return 2;
  }
  // The output root has to be set before the generators run, since they add their files as they
  // go.
  SetOutputRoot(argv[1]);

  GenerateEngineTexts();
  GenerateSharedTextures();
  GenerateSceneTextures();
  GenerateEngineRenderPictures();
  GenerateFont();
  GenerateEffects();
  GenerateUiSkin();
  GenerateAudio();
  GenerateCatalogue();
  GenerateBackgrounds();
  GenerateLevels();
  // GenerateLevels leaves g_Level cleared and g_GameObjectCount at 0, so the generators from here
  // on cannot rely on the catalogue it had loaded.
  GenerateMenuBackground();
  GenerateFrontEnd();
  GenerateMiniGameContent();
  GenerateComics();
  GenerateMenuContent();
  GenerateEditorContent();
  GeneratePlayLoopContent();

  // The generators hand over texts and packed files piece by piece, so both writers wait until the
  // last one is done.
  WriteTexts();
  WritePacks();
  return 0;
}
