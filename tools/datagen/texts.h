// The text tables of the data folder: "settings.txt" and, per language, the
// tables of "txt/1" (Russian) and "txt/2" (English). Every generator unit adds
// the texts it needs; they are written at the end.
#pragma once

#include <string>

// Adds a one-line text to a language table ("strings.txt", "tips.txt",
// "menutext.txt", "classicnames.txt" or "mgstrings.txt"), in both languages.
void AddLanguageText(const std::string& table, const std::string& key, const std::string& english,
                     const std::string& russian);
// The same for a text of several lines.
void AddLanguageBlock(const std::string& table, const std::string& key, const std::string& english,
                      const std::string& russian);

// The engine's own texts.
void GenerateEngineTexts();

// Writes "settings.txt" and every language table.
void WriteTexts();
