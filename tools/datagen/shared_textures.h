// Textures that every screen shares.
#pragma once

void GenerateSharedTextures();
