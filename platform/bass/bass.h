// The calls of the BASS audio library that the program makes, on SDL2 audio
// with a mixer of our own. Output is 16-bit stereo at the rate given to
// BASS_Init; samples are Ogg Vorbis files decoded whole, streams are Ogg
// Vorbis files decoded ahead of the output on a thread of their own.
//
// Every call made before a successful BASS_Init (or after BASS_Free) does
// nothing and returns FALSE or 0.
#pragma once

#include "platform/win32/types.h"

typedef DWORD HSAMPLE;
typedef DWORD HSTREAM;
typedef DWORD HCHANNEL;

#define BASS_SAMPLE_LOOP 4  // streams and samples: play again from the start at the end

#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1

// device -1 is the default output; flags and window are accepted and unused.
// FALSE when no output device can be opened.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window);
// Starts the output again after BASS_Pause or BASS_Stop.
BOOL BASS_Start();
// Freezes the output: every channel keeps its position.
BOOL BASS_Pause();
// Stops the output and every channel.
BOOL BASS_Stop();
// Closes the output and frees every sample and stream.
BOOL BASS_Free();

// Loads a whole sample from a file (mem FALSE; offset and length unused);
// maxVoices is how many channels of it may play at once. 0 when the file is
// missing or is no Ogg Vorbis of one or two channels.
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD maxVoices, DWORD flags);
// Starts a new channel of the sample from its first frame (start is
// accepted and unused): freq in Hz is the playback rate (the file's own rate
// plays it unchanged), volume 0..100, pan -100..100 or -101 for the middle.
// 0 when the sample is unknown or at its voice limit.
HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop);
// Stops every channel of the sample.
BOOL BASS_SampleStop(HSAMPLE sample);

// Opens a file stream (mem FALSE); BASS_SAMPLE_LOOP in flags makes it loop
// without a gap. 0 when the file is missing or undecodable.
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
// Plays a stream, from its start when flush is set; BASS_SAMPLE_LOOP in
// flags makes it loop.
BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags);

// BASS_ACTIVE_PLAYING while a sample channel or a stream sounds (also while
// the output is paused), else BASS_ACTIVE_STOPPED.
DWORD BASS_ChannelIsActive(DWORD channel);
BOOL BASS_ChannelStop(DWORD channel);
// freq in Hz (-1 unchanged), volume 0..100 (-1 unchanged), pan -100..100
// (-101 unchanged).
BOOL BASS_ChannelSetAttributes(DWORD channel, int freq, int volume, int pan);

// Each 0..100 (clamped). The sample volume scales every sample channel and
// the stream volume every stream; the music volume is for module music,
// which this library does not play.
BOOL BASS_SetGlobalVolumes(int music, int sample, int stream);
