// The start-up loading of the shared resources: run once by the deferred full
// load, while the intro's loading screen is redrawn from the file registry's
// progress reports.
#pragma once

// Packs, shared textures and render targets, the catalogue, the texts of the
// chosen language, the font, the player data, the effects, the menu pages and
// skin, the comics and the menu screen's data, in that order. Returns 1. A
// missing required file stops the program with its loading error.
int LoadGlobalResources();
