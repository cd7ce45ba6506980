// The level editor's own data: the palette's tick mark "tick.tga".
#pragma once

void GenerateEditorContent();
