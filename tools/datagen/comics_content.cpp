#include "tools/datagen/comics_content.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/level/game_mode.h"
#include "tools/datagen/comics_portraits.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/text_table_writer.h"
#include "tools/datagen/texts.h"

namespace {

constexpr int kStageCount = 22;
constexpr int kMaxLevelsPerStage = 99;

// The script in both languages, written line by line side by side.
struct ScriptWriter {
  CTextTableWriter english, russian;

  void Both(const std::string& line) {
    english.AddRawLine(line);
    russian.AddRawLine(line);
  }
  void Say(const std::string& prefix, const std::string& en, const std::string& ru) {
    english.AddRawLine(prefix + en);
    russian.AddRawLine(prefix + ru);
  }
};

std::string LevelFile(int stage, int level) {
  char path[64];
  snprintf(path, sizeof path, "levels/stage%.2i/level_%.2i.lev", stage, level);
  return path;
}

// The game mode written in a level file, or -1 when it has none.
int LevelGameMode(int stage, int level) {
  std::ifstream file(DataFilePath(LevelFile(stage, level)), std::ios::binary);
  if (!file) return -1;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t at = text.find("\ngamemode=");
  return at == std::string::npos ? -1 : atoi(text.c_str() + at + 10);
}

// The levels a stage plays: its level files numbered from 1 without a gap.
int StageLevelCount(int stage) {
  int count = 0;
  while (count < kMaxLevelsPerStage && LevelGameMode(stage, count + 1) >= 0) count++;
  return count;
}

// The task line of a level, shown in its "target" dialog: what the level's
// generator noted it asks of the player.
void TaskLine(ScriptWriter& script, int stage, int level) {
  LevelNote note = NoteOfLevel(stage, level);
  if (note.taskEnglish.empty()) FailGeneration("no task noted for a level of stage " + std::to_string(stage));
  script.Say("task=", note.taskEnglish, note.taskRussian);
}

std::string Number(int n) { return std::to_string(n); }

// The first part of a stage: the arrival, with a choice of answers that jump
// to their branches, a dimming of the scene, a sound and a hint alone.
void OpeningPart(ScriptWriter& script, int stage) {
  std::string s = "s" + Number(stage);
  script.Say("name=", "Chapter " + Number(stage) + "\\nThe old garden", "Глава " + Number(stage) + "\\nСтарый сад");
  script.Both("persL0=Anna");
  script.Say("v=", "Grandpa's letter said the village is in trouble. I wonder what has happened.",
             "В письме дедушка писал, что в деревне беда. Интересно, что случилось?");
  script.Both("persR2=Oswald");
  script.Say("v=", "Anna! You came at last. Every night our things go missing...",
             "Анна! Наконец-то ты приехала. Каждую ночь у нас пропадают вещи...");
  script.Both("light=0");
  script.Say("v=", "...and every morning they turn up in the strangest places.",
             "...а каждое утро они находятся в самых странных местах.");
  script.Say("h1(" + s + "ask)=", "What goes missing, Grandpa?", "Что пропадает, дедушка?");
  script.Say("h2(" + s + "help)=", "Leave it to me, I will find everything!", "Положись на меня, я всё найду!");
  script.Both(s + "ask:");
  script.Say("v=", "Fruit, tools, toys... Whoever takes them leaves them all over the garden.",
             "Фрукты, инструменты, игрушки... Кто-то берёт их и бросает по всему саду.");
  script.Both("goto=" + s + "go");
  script.Both(s + "help:");
  script.Say("v=", "That's my girl! Your sharp eyes are just what we need.",
             "Вот это моя внучка! Твой зоркий глаз нам и нужен.");
  script.Both("goto=" + s + "go");
  script.Both(s + "go:");
  script.Both("light=1");
  script.Both("sound=chpok1");
  script.Say("h=", "Look closely: what you need may hide behind other things.",
             "Смотрите внимательно: нужное может прятаться за другими вещами.");
}

// The parts after the first cycle through these visits.
void VisitPart(ScriptWriter& script, int visit, int stage, int part) {
  std::string title = "name=";
  std::string en = "Chapter " + Number(stage) + ", part " + Number(part + 1) + "\\n";
  std::string ru = "Глава " + Number(stage) + ", часть " + Number(part + 1) + "\\n";
  switch (visit % 8) {
    case 0:
      script.Say(title, en + "The shop on the square", ru + "Лавка на площади");
      script.Both("persR3=Mira");
      script.Say("v=", "Good day, Anna! Half my shelves were emptied last night.",
                 "Добрый день, Анна! Этой ночью опустела половина моих полок.");
      script.Say("v=", "Find my goods and I will bake you my best pie.",
                 "Найди мой товар, и я испеку тебе свой лучший пирог.");
      script.Both("persL2=Anna");
      script.Say("v=", "A pie? Then I will search twice as hard!", "Пирог? Тогда я буду искать вдвое усерднее!");
      break;
    case 1:
      script.Say(title, en + "Footprints", ru + "Следы");
      script.Both("persL0=Anna");
      script.Say("v=", "Look, tiny footprints lead up the lane...",
                 "Смотрите, маленькие следы ведут вверх по улочке...");
      script.Both("effect=1");
      script.Say("v=", "The trail ends here. Someone has been busy.",
                 "Здесь след обрывается. Кто-то тут хорошо потрудился.");
      break;
    case 2:
      script.Say(title, en + "The carpenter", ru + "Плотник");
      script.Both("persR4=Bruno");
      script.Say("v=", "Who's there? Oh, it's you. Someone mixed up every tool on my bench!",
                 "Кто там? А, это ты. Кто-то перепутал все инструменты на моём верстаке!");
      script.Both("persR4=void");
      script.Both("persL5=Anna");
      script.Say("v=", "Don't worry, Bruno. I will put everything right.", "Не волнуйся, Бруно. Я всё исправлю.");
      break;
    case 3:
      script.Say(title, en + "A furry suspect", ru + "Пушистый подозреваемый");
      script.Both("persL1=Pip");
      script.Say("v=", "Meow!", "Мяу!");
      script.Both("persR0=Anna");
      script.Say("v=", "Pip! Was it you who carried everything off?", "Пип! Так это ты всё растаскивал?");
      script.Both("sound=chpok1");
      script.Say("v=", "Purr... I'll take that as a yes.", "Мррр... Будем считать, что это «да».");
      break;
    case 5:
      script.Say(title, en + "Night falls", ru + "Наступает ночь");
      script.Both("persR1=Oswald");
      script.Say("v=", "It is getting dark. Tonight we keep watch.", "Темнеет. Сегодня ночью мы будем сторожить.");
      script.Both("light=0");
      script.Both("persL3=Anna");
      script.Say("v=", "Shh... did you hear that rustle by the fence?", "Тсс... Слышали шорох у забора?");
      script.Both("light=1");
      break;
    case 6:
      script.Say(title, en + "Fresh bread", ru + "Свежий хлеб");
      script.Both("persL2=Mira");
      script.Say("v=", "Anna, the morning bread is ready, but my baskets have vanished!",
                 "Анна, утренний хлеб готов, а мои корзинки исчезли!");
      script.Both("persR0=Anna");
      script.Say("v=", "Baskets, of course. I have seen one already on my way here.",
                 "Корзинки, ну конечно. Одну я уже видела по дороге сюда.");
      break;
    case 7:
      script.Say(title, en + "The old well", ru + "Старый колодец");
      script.Both("persR5=Bruno");
      script.Say("v=", "Something glints at the bottom of the old well.", "На дне старого колодца что-то блестит.");
      script.Both("effect=5");
      script.Say("v=", "Whatever it is, it will not stay hidden from you.",
                 "Что бы это ни было, от тебя оно не спрячется.");
      break;
    default:
      script.Say(title, en + "Grandpa's advice", ru + "Дедушкин совет");
      script.Both("persL3=Oswald");
      script.Say("v=", "Take your time, Anna. A patient eye finds more than a quick hand.",
                 "Не спеши, Анна. Терпеливый глаз найдёт больше, чем быстрая рука.");
      script.Say("h=", "When you are stuck, the hint button shows the way.",
                 "Если застряли, кнопка подсказки покажет путь.");
      break;
  }
}

// After the last level: a word of thanks, ended by a click, then the stage ends.
void ClosingWords(ScriptWriter& script, int stage) {
  script.Say("name=", "Chapter " + Number(stage) + "\\nThe end", "Глава " + Number(stage) + "\\nКонец");
  script.Both("persR0=Oswald");
  script.Say("v=", "Well done, Anna! The village is in order again, for now.",
             "Молодец, Анна! В деревне снова порядок, по крайней мере пока.");
}

void WriteScene(ScriptWriter& script, int stage, int levels) {
  script.Both("[scene" + Number(stage - 1) + "/]");
  for (int level = 1; level <= levels; level++) {
    if (level == 1)
      OpeningPart(script, stage);
    else
      VisitPart(script, level - 2, stage, level - 1);
    TaskLine(script, stage, level);
  }
  ClosingWords(script, stage);
  script.Both("[/scene" + Number(stage - 1) + "]");
}

void WritePersons() {
  CTextTableWriter persons;
  for (const ComicsPortrait& portrait : ComicsPortraits()) {
    persons.AddLine(portrait.name, portrait.file);
    AddDataFile(std::string("pers/") + portrait.file, EncodeTga(DrawComicsPortrait(portrait.name)));
  }
  AddDataFile("pers.txt", persons.Data());
}

}  // namespace

void GenerateComics() {
  WritePersons();
  ScriptWriter script;
  int scenes = 0;
  for (int stage = 1; stage <= kStageCount; stage++) {
    int levels = StageLevelCount(stage);
    if (levels == 0) continue;
    WriteScene(script, stage, levels);
    scenes++;
  }
  if (scenes == 0) FailGeneration("the comics found no stage with levels");
  AddDataFile("txt/1/comics.txt", script.russian.Data());
  AddDataFile("txt/2/comics.txt", script.english.Data());
  AddLanguageText("strings.txt", "chooseanswer", "Choose your answer:", "Выберите ответ:");
}
