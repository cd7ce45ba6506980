// The engine's own content: the bitmap font, the particle effects with their
// sheet, and the user-interface skin (menu atlas, balloon, buttons, the
// highlight and flare pictures).
#pragma once

void GenerateFont();
void GenerateEffects();
void GenerateUiSkin();
