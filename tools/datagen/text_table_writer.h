// Writes text tables as the game reads them: UTF-16LE with a byte-order mark,
// "key=value" lines and "[key/]" ... "[/key]" blocks, every line ended by CR LF.
#pragma once

#include <string>

#include "tools/datagen/data_writer.h"

class CTextTableWriter {
 public:
  CTextTableWriter();
  // Key and value are UTF-8; a value holds no line end.
  void AddLine(const std::string& key, const std::string& value);
  // A value of several lines ("\n" between them); it holds no "[".
  void AddBlock(const std::string& key, const std::string& value);
  // A line as it stands, for files of their own line grammar; it holds no line end.
  void AddRawLine(const std::string& line);
  const Bytes& Data() const { return m_data; }

 private:
  void PutUtf8(const std::string& text);
  void PutUnit(char16_t unit);
  Bytes m_data;
};
