#include "platform/bass/stream_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bass/mixer.h"
#include "platform/win32/files.h"

namespace {

constexpr int kDecodeFrames = 4096;
// Read errors in a row after which a damaged file counts as ended.
constexpr int kMaxReadErrors = 16;

size_t ReadFromFile(void* buffer, size_t size, size_t count, void* file) {
  return fread(buffer, size, count, (FILE*)file);
}
int SeekInFile(void* file, ogg_int64_t offset, int whence) { return fseeko((FILE*)file, offset, whence); }
int CloseFile(void* file) { return fclose((FILE*)file); }
long TellInFile(void* file) { return (long)ftello((FILE*)file); }

const ov_callbacks kFileCallbacks = {ReadFromFile, SeekInFile, CloseFile, TellInFile};

// Opens `path` as Ogg Vorbis of one or two channels; on success the decoder
// owns the file.
OggVorbis_File* OpenVorbis(const char* path, int* channels, int* rate) {
  FILE* file = OpenFileA(path, "rb");
  if (!file) return nullptr;
  OggVorbis_File* vf = (OggVorbis_File*)calloc(1, sizeof(OggVorbis_File));
  if (ov_open_callbacks(file, vf, nullptr, 0, kFileCallbacks) != 0) {
    fclose(file);
    free(vf);
    return nullptr;
  }
  vorbis_info* info = ov_info(vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000) {
    ov_clear(vf);
    free(vf);
    return nullptr;
  }
  *channels = info->channels;
  *rate = (int)info->rate;
  return vf;
}

// What ends a decode: the file's own end, or damage it cannot go past.
constexpr int kDecodeDamaged = -1;

// Decodes up to `frames` frames in the file's layout; 0 at the end of the
// file, kDecodeDamaged when it is too damaged to go on.
int DecodeFrames(OggVorbis_File* vf, int16_t* out, int frames, int channels) {
  for (int errors = 0; errors < kMaxReadErrors; errors++) {
    int link = 0;
    long bytes = ov_read(vf, (char*)out, frames * channels * 2, 0, 2, 1, &link);
    if (bytes == 0) return 0;
    if (bytes > 0) {
      // Chained files may change their layout; only the first one's is played.
      vorbis_info* info = ov_info(vf, link);
      if (!info || info->channels != channels) return kDecodeDamaged;
      return (int)(bytes / (2 * channels));
    }
  }
  return kDecodeDamaged;
}

// Back to the first frame. A seek to the first byte, not to the first
// sample: libogg's state after a sample seek into some damaged files makes
// the next read overrun its buffer.
bool Rewind(OggVorbis_File* vf) { return ov_raw_seek(vf, 0) == 0; }

}  // namespace

bool DecodeWholeFile(const char* path, int16_t** pcm, int32_t* frames, int* channels, int* rate) {
  return DecodeFileStart(path, kMaxSampleFrames, pcm, frames, channels, rate);
}

bool DecodeFileStart(const char* path, int32_t maxFrames, int16_t** pcm, int32_t* frames, int* channels, int* rate) {
  OggVorbis_File* vf = OpenVorbis(path, channels, rate);
  if (!vf) return false;
  int32_t capacity = kDecodeFrames * 4, count = 0;
  int16_t* data = (int16_t*)malloc(sizeof(int16_t) * capacity * *channels);
  bool failed = data == nullptr;
  while (!failed && count < maxFrames) {
    if (capacity - count < kDecodeFrames) {
      int16_t* grown = (int16_t*)realloc(data, sizeof(int16_t) * (size_t)capacity * 2 * *channels);
      if (!grown) {
        failed = true;
        break;
      }
      data = grown;
      capacity *= 2;
    }
    int wanted = kDecodeFrames < maxFrames - count ? kDecodeFrames : maxFrames - count;
    int got = DecodeFrames(vf, data + count * *channels, wanted, *channels);
    if (got <= 0) break;
    count += got;
  }
  if (!failed && count == maxFrames) {
    int16_t probe[2];
    if (DecodeFrames(vf, probe, 1, *channels) > 0)
      fprintf(stderr, "%s: longer than %d frames; only its first %d frames are played\n", path, (int)maxFrames,
              (int)maxFrames);
  }
  ov_clear(vf);
  free(vf);
  if (failed || count == 0) {
    if (failed) fprintf(stderr, "%s: no memory to decode it\n", path);
    free(data);
    return false;
  }
  // Held at the size it sounds, not the size it was decoded in.
  int16_t* fitted = (int16_t*)realloc(data, sizeof(int16_t) * count * *channels);
  *pcm = fitted ? fitted : data;
  *frames = count;
  return true;
}

void* OpenStreamDecoder(const char* path, int* channels, int* rate) { return OpenVorbis(path, channels, rate); }

void CloseStreamDecoder(void* decoder) {
  ov_clear((OggVorbis_File*)decoder);
  free(decoder);
}

void RewindStreamDecoder(void* decoder) { Rewind((OggVorbis_File*)decoder); }

void FillStreamRing(MixStream& s, uint32_t target) {
  if (s.ended.load()) return;
  OggVorbis_File* vf = (OggVorbis_File*)s.decoder;
  int16_t decoded[kDecodeFrames * 2];
  bool rewound = false;  // a file that ends again right after a rewind holds no sound
  uint32_t written = s.written.load(std::memory_order_relaxed);
  for (;;) {
    uint32_t held = written - s.read.load(std::memory_order_acquire);
    if (held >= target || held >= kStreamRingFrames) break;
    uint32_t room = kStreamRingFrames - held;
    int wanted = room < (uint32_t)kDecodeFrames ? (int)room : kDecodeFrames;
    int got = DecodeFrames(vf, decoded, wanted, s.channels);
    // A damaged file is not rewound: the decoder's state past damage does
    // not survive a seek.
    if (got <= 0) {
      if (!s.loop || rewound || got == kDecodeDamaged || !Rewind(vf)) {
        s.ended.store(true, std::memory_order_release);
        break;
      }
      rewound = true;
      continue;
    }
    rewound = false;
    for (int i = 0; i < got; i++) {
      int16_t* frame = s.ring + ((written + i) % kStreamRingFrames) * 2;
      frame[0] = decoded[i * s.channels];
      frame[1] = decoded[i * s.channels + s.channels - 1];
    }
    written += got;
    s.written.store(written, std::memory_order_release);
  }
}
