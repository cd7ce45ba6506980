/*
 * Builds a text table in memory as UTF-16LE bytes. The three Add methods check their input, join
 * it into one UTF-8 string and pass it to PutUtf8, which decodes it and appends code units through
 * PutUnit. Bytes are only appended, so lines stand in call order.
 */
#include "tools/datagen/text_table_writer.h"

#include "engine/text/text_table.h"

CTextTableWriter::CTextTableWriter() { PutUnit(0xFEFF); }

void CTextTableWriter::PutUnit(char16_t unit) {
  m_data.push_back((unsigned char)(unit & 0xFF));
  m_data.push_back((unsigned char)(unit >> 8));
}

void CTextTableWriter::PutUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = (unsigned char)text[i];
    uint32_t code = c;
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // Strips the length bits of the lead byte: for E2 82 AC, extra is 2, the mask 0x0F leaves 2,
    // and the loop builds 0x20AC.
    if (extra) code = c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); k++) code = (code << 6) | ((unsigned char)text[i + k] & 0x3F);
    i += (size_t)extra + 1;
    if (code == '\n') {
      PutUnit(u'\r');
      PutUnit(u'\n');
    } else if (code < 0x10000) {
      PutUnit((char16_t)code);
    } else {
      // Splits into a surrogate pair: 0x1F600 becomes 0xF600, giving 0xD83D and 0xDE00.
      code -= 0x10000;
      PutUnit((char16_t)(0xD800 + (code >> 10)));
      PutUnit((char16_t)(0xDC00 + (code & 0x3FF)));
    }
  }
}

void CTextTableWriter::AddLine(const std::string& key, const std::string& value) {
  if (key.size() > (size_t)kMaxTextKey || value.find('\n') != std::string::npos)
    FailGeneration("bad text line: " + key);
  PutUtf8(key + "=" + value + "\n");
}

void CTextTableWriter::AddBlock(const std::string& key, const std::string& value) {
  if (key.size() > (size_t)kMaxTextKey || value.find('[') != std::string::npos)
    FailGeneration("bad text block: " + key);
  PutUtf8("[" + key + "/]\n" + value + "\n[/" + key + "]\n");
}

void CTextTableWriter::AddRawLine(const std::string& line) {
  if (line.find('\n') != std::string::npos) FailGeneration("bad text line: " + line);
  PutUtf8(line + "\n");
}
