/*
 * Builds the demo menu's page tree and registers it, together with the menu's English and Russian
 * texts, as generated data. DemoMenuTree turns the block table into plain text, and
 * GenerateMenuContent widens that text to two bytes per character behind a byte order mark before
 * it goes out as "menu.txt". The two text tables skip that step and go entry by entry into
 * "strings.txt". Tree and texts are tied only by spelling: a page or item name in the tree is also
 * the key of its caption.
 */
#include "tools/datagen/menu_content.h"

#include <initializer_list>

#include "tools/datagen/data_writer.h"
#include "tools/datagen/texts.h"

namespace {

// The list does not own its strings: it refers to an array that lives as long as the static table
// below. Copying a PageBlock would copy the reference, not the items.
struct PageBlock {
  const char* page;
  std::initializer_list<const char*> items;
};

// Only pages with items have blocks, and no block's name ends with another
// page's name, since a block is found by searching for "name=". The drawings
// place items by index: "newgame" needs "start" then a Back item,
// "levelcomplete" "oknextlevel" first, "messageboxyn" "yes" then "no".
const PageBlock kBlocks[] = {
    {"main", {"newgame", "options", "credits", "exit"}},
    {"profiles", {"selectprofile", "newprofile", "rename", "remove", "back"}},
    {"newprofile", {"oknewprofile", "cancel"}},
    {"rename", {"okrename", "cancel"}},
    {"options", {"apply"}},
    {"newgame", {"start", "back_newgame"}},
    {"persmenu", {"ok"}},
    {"levelcomplete", {"oknextlevel"}},
    {"defeat", {"tryagain", "main"}},
    {"target", {"ok"}},
    {"target2", {"ok"}},
    {"gameplay", {"resume game", "restart level", "main"}},
    {"gameplay2", {"resume game", "main"}},
    {"gamepause", {"continue"}},
    // Not "ok": the search for "ok=" would find this block's header.
    {"messageboxok", {"back"}},
    {"messageboxyn", {"yes", "no"}},
};

// A key may contain a space, as "resume game" does, and has to match the name in the tree letter
// for letter.
struct MenuText {
  const char* key;
  const char* english;
  const char* russian;
};

// One key serves wherever the name occurs, so "ok" labels the button of three pages, and
// "newprofile" is both an item of "profiles" and a page. A changed text therefore shows in all
// those places. Use a new key, as "okrename" does, where one button must differ.
const MenuText kCaptions[] = {
    {"main", "Main menu", "Главное меню"},
    {"newgame", "Play", "Играть"},
    {"options", "Options", "Настройки"},
    {"credits", "Credits", "Авторы"},
    {"exit", "Exit", "Выход"},
    {"profiles", "Players", "Игроки"},
    {"selectprofile", "Select", "Выбрать"},
    {"newprofile", "New player", "Новый игрок"},
    {"rename", "Rename", "Переименовать"},
    {"remove", "Remove", "Удалить"},
    {"back", "Back", "Назад"},
    {"oknewprofile", "OK", "OK"},
    {"cancel", "Cancel", "Отмена"},
    {"okrename", "OK", "OK"},
    {"apply", "Apply", "Применить"},
    {"start", "Start", "Начать"},
    {"back_newgame", "Back", "Назад"},
    {"persmenu", "Characters", "Персонажи"},
    {"ok", "OK", "OK"},
    {"levelcomplete", "Level complete", "Уровень пройден"},
    {"oknextlevel", "Next level", "Дальше"},
    {"defeat", "Time is up", "Время вышло"},
    {"tryagain", "Try again", "Ещё раз"},
    {"target", "Task", "Задание"},
    {"target2", "Your task", "Задание"},
    {"gameplay", "Menu", "Меню"},
    {"gameplay2", "Menu", "Меню"},
    {"resume game", "Resume game", "Продолжить игру"},
    {"restart level", "Restart level", "Начать заново"},
    {"gamepause", "Pause", "Пауза"},
    {"messageboxok", "Message", "Сообщение"},
    {"messageboxyn", "Question", "Вопрос"},
    {"yes", "Yes", "Да"},
    {"no", "No", "Нет"},
    {"loadgamequest", "Load game", "Загрузить игру"},
};

// The texts the page drawings and the actions read. The main page's tips are
// "adventuretip" and the two entries after it, one for each of its first items.
const MenuText kPageTexts[] = {
    {"adventuretip", "Choose a stage on the map and find what the valley hides.",
     "Выберите этап на карте и найдите всё, что скрывает долина."},
    {"optionstip", "Sound, music, full screen and the cursor.", "Звук, музыка, полный экран и курсор."},
    {"creditstip", "The people who made this game.", "Люди, которые сделали эту игру."},
    {"hallo", "Hello, ", "Привет, "},
    {"ifnotyou", "Not you? Click here", "Не вы? Нажмите здесь"},
    {"curusers", "Players", "Игроки"},
    {"entername", "Enter your name:", "Введите своё имя:"},
    {"sfxvolume", "Sound volume", "Громкость звуков"},
    {"musicvolume", "Music volume", "Громкость музыки"},
    {"fullscreen", "Full screen", "Полный экран"},
    {"customcursor", "Drawn cursor", "Рисованный курсор"},
    {"levelresults", "Level results", "Итоги уровня"},
    {"yourtime", "Your time", "Ваше время"},
    {"besttime", "Best time", "Лучшее время"},
    {"by", "by", "игрок"},
    {"timeup", "Time is up!", "Время вышло!"},
    {"pause", "Pause", "Пауза"},
    {"quit", "Do you really want to quit?", "Вы действительно хотите выйти?"},
    {"skipquest", "Skip this level?", "Пропустить этот уровень?"},
    {"removeplayer", "Remove this player?", "Удалить этого игрока?"},
    {"nomorelives", "No more tries are left.", "Попыток больше не осталось."},
};

// Writes UTF-16 with the low byte first, so 'm' becomes 6D 00. This holds for ASCII only: the
// bytes of a longer UTF-8 character would each turn into a separate wrong character.
void PutAscii(Bytes* out, const std::string& text) {
  for (char c : text) {
    out->push_back((unsigned char)c);
    out->push_back(0);
  }
}

}  // namespace

// The "rename" block comes out as "rename=", "okrename", "cancel" and an empty line, each ended by
// CR LF. The last block gets its empty line too.
std::string DemoMenuTree() {
  std::string text;
  for (const PageBlock& block : kBlocks) {
    text += std::string(block.page) + "=\r\n";
    for (const char* item : block.items) text += std::string(item) + "\r\n";
    text += "\r\n";
  }
  return text;
}

void GenerateMenuContent() {
  // FF FE marks little-endian UTF-16 and must stay ahead of the text, matching the byte order of
  // PutAscii.
  Bytes tree = {0xFF, 0xFE};
  PutAscii(&tree, DemoMenuTree());
  AddDataFile("menu.txt", tree);
  for (const MenuText& text : kCaptions) AddLanguageText("strings.txt", text.key, text.english, text.russian);
  for (const MenuText& text : kPageTexts) AddLanguageText("strings.txt", text.key, text.english, text.russian);
}
