// The menu's demo content: the page tree "menu.txt" and the menu's texts
// (page captions, page texts, message-box questions) in both languages.
#pragma once

#include <string>

// The tree in file form: one block per page with items, the items in the
// order that the page drawings rely on.
std::string DemoMenuTree();

void GenerateMenuContent();
