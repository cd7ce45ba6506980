// The sounds of the data folder: the cues of "Sounds" and the music loops of
// "music", synthesised and encoded as Ogg Vorbis at 44,100 Hz.
#pragma once

void GenerateAudio();
