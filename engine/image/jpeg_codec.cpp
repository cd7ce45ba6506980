/*
 * Connects libjpeg to plain memory blocks through a custom source, a custom destination and an
 * error handler that jumps instead of exiting the process. Compressed bytes pass through a work
 * buffer of fixed size, while pixels pass one row at a time through a converter picked from a
 * table by image kind and caller format. Decoding reads the header, sets options, then unpacks
 * each row; encoding packs each row before handing it to the library. Both paths arm the jump
 * point before the first library call and destroy the codec object on each way out after that.
 */
#include "engine/image/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr size_t kWorkBufferSize = 16384;

// The standard error manager plus the place the error exit jumps back to.
struct JpegError {
  // Must stay the first member: the library knows only this part, and JpegErrorExit casts its
  // address back to the whole JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// The library writes its message, then the running call unwinds to its
// set-up point, destroys its codec object and returns 0.
void JpegErrorExit(j_common_ptr codec) {
  (*codec->err->output_message)(codec);
  // The library does not expect error_exit to return, so control has to leave through the jump.
  JpegError* error = (JpegError*)codec->err;
  longjmp(error->jump, 1);
}

// ---- memory source ----

struct MemorySource {
  // Must stay first, because codec->src points at it and the callbacks cast that pointer back to
  // MemorySource.
  jpeg_source_mgr manager;
  const uint8_t* data;
  size_t size;
  // Offset of the first byte of data not yet copied into the work buffer; it never passes size.
  size_t position;
  bool startOfFile;
  JOCTET* buffer;
};

void InitSource(j_decompress_ptr codec) { ((MemorySource*)codec->src)->startOfFile = true; }

// Hands the library the next piece of the input, at most kWorkBufferSize bytes. A 40,000-byte JPEG
// arrives as 16,384, 16,384 and 7,232 bytes.
boolean FillInputBuffer(j_decompress_ptr codec) {
  MemorySource* source = (MemorySource*)codec->src;
  size_t count = source->size - source->position;
  if (count > kWorkBufferSize) count = kWorkBufferSize;
  if (count == 0) {
    // No data at the very start is an error. Data that runs out later only raises a warning, and a
    // made-up end-of-image marker lets the library finish a truncated picture with what it has.
    if (source->startOfFile) ERREXIT(codec, JERR_INPUT_EMPTY);
    WARNMS(codec, JWRN_JPEG_EOF);
    source->buffer[0] = (JOCTET)0xFF;
    source->buffer[1] = (JOCTET)JPEG_EOI;
    count = 2;
  } else {
    memcpy(source->buffer, source->data + source->position, count);
    source->position += count;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = count;
  source->startOfFile = false;
  return TRUE;
}

// Skips data the library does not need, refilling as often as the skip passes the end of the work
// buffer. FillInputBuffer supplies at least two bytes each time, even past the end of the data, so
// the loop ends.
void SkipInputData(j_decompress_ptr codec, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* manager = codec->src;
  // A skip of exactly the remaining bytes does not refill here; it leaves the buffer empty and the
  // library asks for more when it needs it.
  while (count > (long)manager->bytes_in_buffer) {
    count -= (long)manager->bytes_in_buffer;
    FillInputBuffer(codec);
  }
  manager->next_input_byte += count;
  manager->bytes_in_buffer -= (size_t)count;
}

// Nothing to release: the source and its buffer live in the codec's permanent pool and go when the
// codec object is destroyed.
void TermSource(j_decompress_ptr) {}

void SetMemorySource(j_decompress_ptr codec, const uint8_t* data, size_t size) {
  MemorySource* source =
      (MemorySource*)(*codec->mem->alloc_small)((j_common_ptr)codec, JPOOL_PERMANENT, sizeof(MemorySource));
  source->buffer = (JOCTET*)(*codec->mem->alloc_small)((j_common_ptr)codec, JPOOL_PERMANENT, kWorkBufferSize);
  source->data = data;
  source->size = size;
  source->position = 0;
  source->startOfFile = true;
  source->manager.init_source = InitSource;
  source->manager.fill_input_buffer = FillInputBuffer;
  source->manager.skip_input_data = SkipInputData;
  source->manager.resync_to_restart = jpeg_resync_to_restart;
  source->manager.term_source = TermSource;
  // Starting with zero bytes available makes the library call FillInputBuffer on its first read.
  source->manager.bytes_in_buffer = 0;
  source->manager.next_input_byte = nullptr;
  codec->src = &source->manager;
}

// ---- memory destination ----

struct MemoryDestination {
  // Must stay first, for the same cast as in MemorySource.
  jpeg_destination_mgr manager;
  uint8_t* output;
  size_t capacity;
  // Bytes already copied to output. It never exceeds capacity, so the room computed in
  // FlushToOutput cannot wrap around.
  size_t written;
  JOCTET* buffer;
};

// Called by the library when compression starts. The work buffer comes from the image pool, so it
// is gone once the image is finished, while the MemoryDestination itself stays until the codec is
// destroyed.
void InitDestination(j_compress_ptr codec) {
  MemoryDestination* destination = (MemoryDestination*)codec->dest;
  destination->buffer =
      (JOCTET*)(*codec->mem->alloc_small)((j_common_ptr)codec, JPOOL_IMAGE, kWorkBufferSize);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = kWorkBufferSize;
}

// Copies as much of the work buffer as still fits; an error when not all of it does.
void FlushToOutput(j_compress_ptr codec, size_t count) {
  MemoryDestination* destination = (MemoryDestination*)codec->dest;
  size_t room = destination->capacity - destination->written;
  size_t copied = count < room ? count : room;
  memcpy(destination->output + destination->written, destination->buffer, copied);
  destination->written += copied;
  // The part that fits has already been copied, so after a failed encode the caller's buffer may
  // hold the beginning of a JPEG. The error leaves through the jump and does not return here.
  if (copied < count) ERREXIT(codec, JERR_FILE_WRITE);
}

boolean EmptyOutputBuffer(j_compress_ptr codec) {
  // The library calls this when the work buffer is full and expects the whole of it to be written,
  // whatever free_in_buffer says.
  FlushToOutput(codec, kWorkBufferSize);
  MemoryDestination* destination = (MemoryDestination*)codec->dest;
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = kWorkBufferSize;
  return TRUE;
}

// Writes the last, partly filled buffer: with 16,000 bytes still free, 384 are copied.
void TermDestination(j_compress_ptr codec) { FlushToOutput(codec, kWorkBufferSize - codec->dest->free_in_buffer); }

void SetMemoryDestination(j_compress_ptr codec, uint8_t* output, size_t capacity) {
  MemoryDestination* destination = (MemoryDestination*)(*codec->mem->alloc_small)(
      (j_common_ptr)codec, JPOOL_PERMANENT, sizeof(MemoryDestination));
  destination->output = output;
  destination->capacity = capacity;
  destination->written = 0;
  destination->buffer = nullptr;
  destination->manager.init_destination = InitDestination;
  destination->manager.empty_output_buffer = EmptyOutputBuffer;
  destination->manager.term_destination = TermDestination;
  codec->dest = &destination->manager;
}

// ---- row converters ----

typedef void (*RowConverter)(const uint8_t* from, void* to, int width);

// The multiplication repeats the grey byte in all three colour channels: 0x80 gives 0xFF808080.
uint32_t ArgbOfGrey(uint8_t g) { return 0xFF000000u + g * 0x010101u; }

// Encoding: caller pixels to codec rows.
void CopyGreyRow(const uint8_t* from, void* to, int width) { memcpy(to, from, (size_t)width); }
void PackGreyRow(const uint8_t* from, void* to, int width) {
  const uint32_t* words = (const uint32_t*)from;
  uint8_t* out = (uint8_t*)to;
  // The weights in GreyOfRgb, 10, 18 and 4, add up to 32, which the shift by 5 divides out, so
  // white stays 255.
  for (int i = 0; i < width; i++) out[i] = GreyOfRgb((words[i] >> 16) & 0xFF, (words[i] >> 8) & 0xFF, words[i] & 0xFF);
}
// Stores the alpha channel as a grey image; the colour bits are ignored.
void PackAlphaRow(const uint8_t* from, void* to, int width) {
  const uint32_t* words = (const uint32_t*)from;
  uint8_t* out = (uint8_t*)to;
  for (int i = 0; i < width; i++) out[i] = (uint8_t)(words[i] >> 24);
}
void PackGreyAsRgbRow(const uint8_t* from, void* to, int width) {
  uint8_t* out = (uint8_t*)to;
  for (int i = 0; i < width; i++) out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = from[i];
}
// Writes the bytes in the red, green, blue order of JCS_RGB and drops alpha: 0xFF112233 becomes
// 0x11, 0x22, 0x33.
void PackRgbRow(const uint8_t* from, void* to, int width) {
  const uint32_t* words = (const uint32_t*)from;
  uint8_t* out = (uint8_t*)to;
  for (int i = 0; i < width; i++) {
    out[3 * i] = (uint8_t)(words[i] >> 16);
    out[3 * i + 1] = (uint8_t)(words[i] >> 8);
    out[3 * i + 2] = (uint8_t)words[i];
  }
}
void PackAlphaAsRgbRow(const uint8_t* from, void* to, int width) {
  const uint32_t* words = (const uint32_t*)from;
  uint8_t* out = (uint8_t*)to;
  for (int i = 0; i < width; i++) out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = (uint8_t)(words[i] >> 24);
}

// Decoding: codec rows to caller pixels.
void UnpackGreyRow(const uint8_t* from, void* to, int width) { memcpy(to, from, (size_t)width); }
void UnpackGreyToArgbRow(const uint8_t* from, void* to, int width) {
  uint32_t* out = (uint32_t*)to;
  for (int i = 0; i < width; i++) out[i] = ArgbOfGrey(from[i]);
}
// Replaces only the top byte and keeps the colour already in the caller's words, so an alpha image
// can be decoded over a colour image loaded before it.
void UnpackGreyToAlphaRow(const uint8_t* from, void* to, int width) {
  uint32_t* out = (uint32_t*)to;
  for (int i = 0; i < width; i++) out[i] = (out[i] & 0x00FFFFFFu) | ((uint32_t)from[i] << 24);
}
void UnpackRgbToGreyRow(const uint8_t* from, void* to, int width) {
  uint8_t* out = (uint8_t*)to;
  for (int i = 0; i < width; i++) out[i] = GreyOfRgb(from[3 * i], from[3 * i + 1], from[3 * i + 2]);
}
// JPEG has no alpha here, so every pixel becomes opaque. The channels occupy separate bits, so the
// additions cannot carry into each other.
void UnpackRgbToArgbRow(const uint8_t* from, void* to, int width) {
  uint32_t* out = (uint32_t*)to;
  for (int i = 0; i < width; i++)
    out[i] = 0xFF000000u + ((uint32_t)from[3 * i] << 16) + ((uint32_t)from[3 * i + 1] << 8) + from[3 * i + 2];
}
// A colour image used as alpha is first reduced to grey; the colour bits of the destination stay
// as they were.
void UnpackRgbToAlphaRow(const uint8_t* from, void* to, int width) {
  uint32_t* out = (uint32_t*)to;
  for (int i = 0; i < width; i++)
    out[i] = (out[i] & 0x00FFFFFFu) | ((uint32_t)GreyOfRgb(from[3 * i], from[3 * i + 1], from[3 * i + 2]) << 24);
}

// One pairing of image kind and caller format, with the row converter for each direction.
struct ConverterChoice {
  int kind;
  int format;
  RowConverter encode;
  RowConverter decode;
};

// Covers both kinds with each of the three formats. A new format needs a row for each kind, and
// BytesPerPixel has to agree with the converters' pixel size.
const ConverterChoice kConverters[] = {
    {kJpegKindGrey, kJpegFormatGrey, CopyGreyRow, UnpackGreyRow},
    {kJpegKindGrey, kJpegFormatArgb, PackGreyRow, UnpackGreyToArgbRow},
    {kJpegKindGrey, kJpegFormatAlpha, PackAlphaRow, UnpackGreyToAlphaRow},
    {kJpegKindColour, kJpegFormatGrey, PackGreyAsRgbRow, UnpackRgbToGreyRow},
    {kJpegKindColour, kJpegFormatArgb, PackRgbRow, UnpackRgbToArgbRow},
    {kJpegKindColour, kJpegFormatAlpha, PackAlphaAsRgbRow, UnpackRgbToAlphaRow},
};

// Gives null for a pair that is not in the table, which both public functions turn into a result
// of 0.
const ConverterChoice* FindConverters(int kind, int format) {
  for (const ConverterChoice& choice : kConverters)
    if (choice.kind == kind && choice.format == format) return &choice;
  return nullptr;
}

// The alpha format counts 4 bytes because its alpha sits inside 32-bit words that are stepped over
// whole.
size_t BytesPerPixel(int format) { return format == kJpegFormatGrey ? 1 : 4; }

// Has to run after jpeg_read_header, which fills in the default decoding parameters and would
// overwrite these, and before jpeg_start_decompress, which uses them.
void ApplyDecodeOptions(jpeg_decompress_struct* codec, uint32_t options) {
  switch (options & 0xF) {
    case kJpegAccurate:
      codec->dct_method = JDCT_ISLOW;
      codec->dither_mode = JDITHER_NONE;
      break;
    case kJpegFloat:
      codec->dct_method = JDCT_FLOAT;
      codec->dither_mode = JDITHER_NONE;
      break;
    case kJpegFast:
      codec->dct_method = JDCT_IFAST;
      codec->do_fancy_upsampling = FALSE;
      codec->do_block_smoothing = FALSE;
      codec->dither_mode = JDITHER_NONE;
      codec->two_pass_quantize = FALSE;
      break;
    // Other values of the low four bits keep the library's defaults.
    default:
      break;
  }
}

// Has to run after jpeg_set_defaults, which resets these fields.
void ApplyEncodeOptions(jpeg_compress_struct* codec, uint32_t options) {
  switch (options & 0xF) {
    case kJpegAccurate:
      codec->dct_method = JDCT_ISLOW;
      codec->arith_code = FALSE;
      break;
    case kJpegFloat:
      codec->dct_method = JDCT_FLOAT;
      codec->arith_code = FALSE;
      break;
    case kJpegFast:
      codec->dct_method = JDCT_IFAST;
      codec->smoothing_factor = 0;
      codec->arith_code = FALSE;
      break;
    default:
      break;
  }
}

}  // namespace

int DecodeJpegFromMemory(const uint8_t* data, int32_t size, void* pixels, size_t capacity, int32_t* width,
                         int32_t* height, int32_t* kind, int32_t format, uint32_t options) {
  if (!data || size < 0) return 0;
  jpeg_decompress_struct codec;
  JpegError error;
  codec.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  // setjmp returns 0 when it is set up and 1 when JpegErrorExit jumps back, so this block runs
  // only after a codec error.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&codec);
    return 0;
  }
  jpeg_create_decompress(&codec);
  SetMemorySource(&codec, data, (size_t)size);
  // TRUE demands a real image: a stream holding only tables is an error.
  jpeg_read_header(&codec, TRUE);
  ApplyDecodeOptions(&codec, options);

  // One or two components count as grey, three or more as colour.
  int imageKind = codec.num_components < 3 ? kJpegKindGrey : kJpegKindColour;
  // Ask for exactly the layout the row converters read: one grey byte, or
  // three RGB bytes (a four-component image the library cannot turn into RGB
  // fails cleanly in the start below).
  codec.out_color_space = imageKind == kJpegKindGrey ? JCS_GRAYSCALE : JCS_RGB;
  *width = (int32_t)codec.image_width;
  *height = (int32_t)codec.image_height;
  *kind = imageKind;
  if (!pixels) {
    jpeg_destroy_decompress(&codec);
    return 1;
  }

  const ConverterChoice* converters = FindConverters(imageKind, format);
  // Rows follow each other without padding: 100 pixels take 400 bytes as ARGB or alpha and 100
  // bytes as grey. Width, height and kind are already reported by now, even if the image is then
  // refused.
  size_t rowBytes = (size_t)codec.image_width * BytesPerPixel(format);
  if (!converters || rowBytes * codec.image_height > capacity) {
    jpeg_destroy_decompress(&codec);
    return 0;
  }

  jpeg_start_decompress(&codec);
  // A one-row buffer from the image pool; the library frees it with the image, also after an
  // error.
  JSAMPARRAY row = (*codec.mem->alloc_sarray)((j_common_ptr)&codec, JPOOL_IMAGE,
                                              codec.output_width * codec.output_components, 1);
  uint8_t* out = (uint8_t*)pixels;
  while (codec.output_scanline < codec.output_height) {
    jpeg_read_scanlines(&codec, row, 1);
    // jpeg_read_scanlines has already advanced output_scanline, so the row just read is one less:
    // after the first read it is 1 and the row goes to offset 0.
    converters->decode(row[0], out + rowBytes * (codec.output_scanline - 1), (int)codec.output_width);
  }
  jpeg_finish_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  return 1;
}

namespace {

// Everything one encode reads, gathered so that nothing but the job's address
// lives across the error handler's jump point.
struct EncodeJob {
  const uint8_t* pixels;
  int32_t width, height;
  uint8_t* output;
  size_t capacity;
  // Distance in bytes between the starts of two rows in the caller's pixels.
  size_t rowBytes;
  int32_t kind;
  uint32_t options;
  int32_t quality;
  RowConverter encode;
  uint8_t* rowBuffer;  // 3 x width + 16 bytes
  // Set only when Compress succeeds.
  size_t written;
};

// Runs one compression from start to finish and reports failure as false. It does not free the row
// buffer, which stays with the caller through the job.
bool Compress(EncodeJob* job) {
  jpeg_compress_struct codec;
  JpegError error;
  codec.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&codec);
    return false;
  }
  jpeg_create_compress(&codec);
  SetMemoryDestination(&codec, job->output, job->capacity);
  codec.image_width = (JDIMENSION)job->width;
  codec.image_height = (JDIMENSION)job->height;
  codec.input_components = job->kind == kJpegKindGrey ? 1 : 3;
  codec.in_color_space = job->kind == kJpegKindGrey ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space to be set already, since the defaults depend on it. Options and quality
  // follow because this call resets them.
  jpeg_set_defaults(&codec);
  ApplyEncodeOptions(&codec, job->options);
  // TRUE limits the quantisation tables to the 8-bit values that baseline JPEG allows.
  jpeg_set_quality(&codec, job->quality, TRUE);
  jpeg_start_compress(&codec, TRUE);
  JSAMPROW row = job->rowBuffer;
  while (codec.next_scanline < codec.image_height) {
    // next_scanline advances with each row written, so it serves both as the loop counter and as
    // the index of the source row.
    job->encode(job->pixels + job->rowBytes * codec.next_scanline, job->rowBuffer, job->width);
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  // Read after the finish call, which flushes the last bytes, and before the destroy call, which
  // frees the destination.
  job->written = ((MemoryDestination*)codec.dest)->written;
  jpeg_destroy_compress(&codec);
  return true;
}

}  // namespace

int EncodeJpegToMemory(const void* pixels, int32_t width, int32_t height, int32_t capacity, uint8_t* output,
                       int32_t* outputSize, int32_t format, int32_t kind, uint32_t options, int32_t quality) {
  const ConverterChoice* converters = FindConverters(kind, format);
  if (!converters || !pixels || !output || width <= 0 || height <= 0 || capacity < 0) return 0;
  // The initialisers follow the field order of EncodeJob, so a field added in the middle shifts
  // the rest.
  EncodeJob job = {(const uint8_t*)pixels, width, height, output, (size_t)capacity,
                   (size_t)width * BytesPerPixel(format), kind, options, quality < 1 || quality > 100 ? 75 : quality,
                   converters->encode, nullptr, 0};
  // The row buffer is freed here whether the encode succeeds or fails.
  job.rowBuffer = (uint8_t*)malloc((size_t)width * 3 + 16);
  if (!job.rowBuffer) return 0;
  bool encoded = Compress(&job);
  free(job.rowBuffer);
  if (!encoded) return 0;
  *outputSize = (int32_t)job.written;
  return 1;
}

int32_t EstimateJpegBufferSize(int32_t width, int32_t height, int32_t quality) {
  // For 640 x 480 at quality 75 this gives 921,600 bytes; quality 5 is raised to 10 and gives
  // 122,880.
  int64_t q = quality < 10 ? 10 : quality > 100 ? 100 : quality;
  int64_t estimate = (int64_t)width * height * 4 * q / 100;
  if (estimate < 0) estimate = -estimate;
  // The 64-bit product can exceed the return type: 30,000 x 30,000 at quality 100 comes to
  // 3,600,000,000 and is capped here.
  if (estimate > INT32_MAX) estimate = INT32_MAX;
  return estimate < 65536 ? 65536 : (int32_t)estimate;
}
