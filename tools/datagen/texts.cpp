#include "tools/datagen/texts.h"

#include <map>

#include "tools/datagen/text_table_writer.h"

namespace {

struct LanguageTables {
  std::map<std::string, CTextTableWriter> english;
  std::map<std::string, CTextTableWriter> russian;
};

LanguageTables g_Tables;

}  // namespace

void AddLanguageText(const std::string& table, const std::string& key, const std::string& english,
                     const std::string& russian) {
  g_Tables.english[table].AddLine(key, english);
  g_Tables.russian[table].AddLine(key, russian);
}

void AddLanguageBlock(const std::string& table, const std::string& key, const std::string& english,
                      const std::string& russian) {
  g_Tables.english[table].AddBlock(key, english);
  g_Tables.russian[table].AddBlock(key, russian);
}

void GenerateEngineTexts() {
  AddLanguageText("strings.txt", "cheatkeyenabled", "Developer keys on", "Клавиши разработчика включены");
  AddLanguageText("strings.txt", "cheatkeydisabled", "Developer keys off", "Клавиши разработчика выключены");
}

void WriteTexts() {
  CTextTableWriter settings;
  settings.AddLine("lang", "eng");
  AddDataFile("settings.txt", settings.Data());
  for (const auto& [name, table] : g_Tables.russian) AddDataFile("txt/1/" + name, table.Data());
  for (const auto& [name, table] : g_Tables.english) AddDataFile("txt/2/" + name, table.Data());
}
