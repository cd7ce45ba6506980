/*
 * Compresses interleaved float samples into an Ogg Vorbis stream held in memory. EncodeOggVorbis
 * sets up the encoder, writes the three header packets, then feeds the samples in small blocks.
 * DrainBlocks runs after each of them and carries finished packets into pages, which AppendPage
 * adds to the end of the output; what the vector held before stays.
 */
#include "tools/encoders/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kEncodeBlockFrames = 1024;

void AppendPage(const ogg_page& page, std::vector<unsigned char>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

// Moves every finished block of the analysis into pages.
void DrainBlocks(vorbis_dsp_state* dsp, vorbis_block* block, ogg_stream_state* stream,
                 std::vector<unsigned char>* out) {
  // One write may complete no block or several, since the encoder buffers samples, hence the loops
  // at every level.
  while (vorbis_analysis_blockout(dsp, block) == 1) {
    vorbis_analysis(block, nullptr);
    vorbis_bitrate_addblock(block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(dsp, &packet)) {
      ogg_stream_packetin(stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(stream, &page)) AppendPage(page, out);
    }
  }
}

}  // namespace

bool EncodeOggVorbis(const float* pcm, int32_t frames, int channels, int rate, float quality, int serial,
                     std::vector<unsigned char>* out) {
  vorbis_info info;
  vorbis_info_init(&info);
  // A refused layout returns here, before anything is appended to the output.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing forces the headers out even if the page is not full, so that audio starts on a fresh
  // page as Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, out);

  for (int32_t done = 0; done < frames;) {
    // 2500 frames go in as 1024, 1024 and 452.
    int count = frames - done < kEncodeBlockFrames ? frames - done : kEncodeBlockFrames;
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; i++)
      for (int c = 0; c < channels; c++) buffer[c][i] = pcm[(done + i) * channels + c];
    vorbis_analysis_wrote(&dsp, count);
    DrainBlocks(&dsp, &block, &stream, out);
    done += count;
  }
  // A count of zero tells the encoder that the input has ended; the last blocks come out only
  // after it.
  vorbis_analysis_wrote(&dsp, 0);
  DrainBlocks(&dsp, &block, &stream, out);
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, out);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // The info goes last because the analysis state refers to it.
  vorbis_info_clear(&info);
  return true;
}
