/*
 * Collects texts in two languages and hands them over as data files. Both Add functions claim the
 * key, then append to the English and the Russian writer of the table, which keeps the keys of
 * both languages in the same order. Everything gathers in g_Tables, so WriteTexts must run after
 * the last text is added.
 */
#include "tools/datagen/texts.h"

#include <map>
#include <set>

#include "tools/datagen/text_table_writer.h"

namespace {

struct LanguageTables {
  std::map<std::string, CTextTableWriter> english;
  std::map<std::string, CTextTableWriter> russian;
  std::map<std::string, std::set<std::string>> keys;
};

LanguageTables g_Tables;

// A key given twice would show only its first text: two generators disagree.
void ClaimKey(const std::string& table, const std::string& key) {
  // insert reports false for a key already present. Keys are kept per table, so two tables may
  // share one.
  if (!g_Tables.keys[table].insert(key).second) FailGeneration("the text key " + key + " is added twice to " + table);
}

}  // namespace

void AddLanguageText(const std::string& table, const std::string& key, const std::string& english,
                     const std::string& russian) {
  ClaimKey(table, key);
  // The first use of a table name creates its writer here.
  g_Tables.english[table].AddLine(key, english);
  g_Tables.russian[table].AddLine(key, russian);
}

void AddLanguageBlock(const std::string& table, const std::string& key, const std::string& english,
                      const std::string& russian) {
  ClaimKey(table, key);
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
  // The map is sorted by name, so the file order does not depend on which generator ran first.
  for (const auto& [name, table] : g_Tables.russian) AddDataFile("txt/1/" + name, table.Data());
  for (const auto& [name, table] : g_Tables.english) AddDataFile("txt/2/" + name, table.Data());
}
