// The pictures of the drawing layer and the texture manager.
#pragma once

void GenerateEngineRenderPictures();
