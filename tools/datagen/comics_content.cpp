/*
 * Writes the story that runs between the levels as one script per language, together with the
 * table and pictures of its speakers. GenerateComics goes through the stages, counts the level
 * files of each and lets WriteScene write one scene per stage that has levels. A scene holds one
 * part per level, made of a title, some talk, an introduction and the task, and then a closing
 * part. All lines pass through one ScriptWriter, which keeps the two languages in step. The level
 * files and their notes are read back here, so the levels must be generated first.
 */
#include "tools/datagen/comics_content.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/level/game_mode.h"
#include "tools/datagen/comics_portraits.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/text_table_writer.h"
#include "tools/datagen/texts.h"

namespace {

// Stage 1 has its own parts in OpeningPart and VisitPart; the other 21 stages take one entry each
// from Chapters(). Raising this number calls for as many new chapters, since the table is indexed
// by stage without a range check.
constexpr int kStageCount = 22;
// The highest level number that fits the two digits of a level's file name.
constexpr int kMaxLevelsPerStage = 99;

// The script in both languages, written line by line side by side.
struct ScriptWriter {
  // Both tables receive a line in each call, so line n of one is the counterpart of line n of the
  // other. Adding to one of them directly would break that.
  CTextTableWriter english, russian;

  // For commands, labels and jumps, which have to be the same in both languages.
  void Both(const std::string& line) {
    english.AddRawLine(line);
    russian.AddRawLine(line);
  }
  // The prefix is the command, such as "v=" or "h1(s1ask)=", and is shared; the text after it is
  // what differs by language.
  void Say(const std::string& prefix, const std::string& en, const std::string& ru) {
    english.AddRawLine(prefix + en);
    russian.AddRawLine(prefix + ru);
  }
};

// Both numbers are padded to two digits: stage 3, level 7 gives "levels/stage03/level_07.lev". The
// path is relative to the data folder, and DataFilePath completes it.
std::string LevelFile(int stage, int level) {
  char path[64];
  snprintf(path, sizeof path, "levels/stage%.2i/level_%.2i.lev", stage, level);
  return path;
}

// The game mode written in a level file, or -1 when it has none.
int LevelGameMode(int stage, int level) {
  // Read as binary so that the line ends stay as they were written; a CR after the number does no
  // harm, because atoi stops at the first character that is not a digit.
  std::ifstream file(DataFilePath(LevelFile(stage, level)), std::ios::binary);
  if (!file) return -1;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The leading line feed ties the match to the start of a line, so a longer key that merely ends
  // in "gamemode" is not taken for it. It also means that the entry cannot be the very first line
  // of the file.
  size_t at = text.find("\ngamemode=");
  // The 10 skips the searched text itself, one line feed and the nine characters of "gamemode=".
  // Mode 0 is a valid result, which is why callers test for a negative value and not for zero.
  return at == std::string::npos ? -1 : atoi(text.c_str() + at + 10);
}

// The levels a stage plays: its level files numbered from 1 without a gap.
int StageLevelCount(int stage) {
  // Level numbers start at 1, so count + 1 is the next one to try. With files 1, 2 and 4 the
  // result is 2, and a file without a game mode ends the count just as a gap does. The limit is
  // tested first, so level 100 is not looked for.
  int count = 0;
  while (count < kMaxLevelsPerStage && LevelGameMode(stage, count + 1) >= 0) count++;
  return count;
}

// The task line of a level, shown in its "target" dialog: what the level's
// generator noted it asks of the player.
void TaskLine(ScriptWriter& script, int stage, int level) {
  // An empty English task is taken to mean that the level noted nothing; generation is failed
  // there rather than a bare "task=" being written.
  LevelNote note = NoteOfLevel(stage, level);
  if (note.taskEnglish.empty()) FailGeneration("no task noted for a level of stage " + std::to_string(stage));
  script.Say("task=", note.taskEnglish, note.taskRussian);
}

std::string Number(int n) { return std::to_string(n); }

// The first part of a stage: the arrival, with a choice of answers that jump
// to their branches, a dimming of the scene, a sound and a hint alone.
void OpeningPart(ScriptWriter& script, int stage) {
  // The stage number goes into each label, as in "s1ask", which keeps the labels of one stage
  // apart from those of another in the same script file.
  std::string s = "s" + Number(stage);
  // The doubled backslash writes a backslash and an "n" as two characters. A real line feed here
  // would split the title over two lines of the script.
  script.Say("name=", "Chapter " + Number(stage) + "\\nThe old garden", "Глава " + Number(stage) + "\\nСтарый сад");
  script.Both("persL0=Anna");
  script.Say("v=", "Grandpa's letter said the village is in trouble. I wonder what has happened.",
             "В письме дедушка писал, что в деревне беда. Интересно, что случилось?");
  script.Both("persR2=Oswald");
  script.Say("v=", "Anna! You came at last. Every night our things go missing...",
             "Анна! Наконец-то ты приехала. Каждую ночь у нас пропадают вещи...");
  // Dimmed before the choice and lit again after the label where both answers meet, so the scene
  // brightens whichever answer is picked.
  script.Both("light=0");
  script.Say("v=", "...and every morning they turn up in the strangest places.",
             "...а каждое утро они находятся в самых странных местах.");
  // Each answer names its label in brackets. The names must match the "ask" and "help" label lines
  // below, letter for letter.
  script.Say("h1(" + s + "ask)=", "What goes missing, Grandpa?", "Что пропадает, дедушка?");
  script.Say("h2(" + s + "help)=", "Leave it to me, I will find everything!", "Положись на меня, я всё найду!");
  script.Both(s + "ask:");
  script.Say("v=", "Fruit, tools, toys... Whoever takes them leaves them all over the garden.",
             "Фрукты, инструменты, игрушки... Кто-то берёт их и бросает по всему саду.");
  // Jumps over the other answer's branch; without it the script would run on from this reply into
  // the reply for "help".
  script.Both("goto=" + s + "go");
  script.Both(s + "help:");
  script.Say("v=", "That's my girl! Your sharp eyes are just what we need.",
             "Вот это моя внучка! Твой зоркий глаз нам и нужен.");
  // The label follows directly, so this jump changes nothing now. It keeps the branch correct if
  // another one is added after it.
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
  // The part counts from 0 with the opening as part 0, while the title counts from 1. Level 2
  // comes in as part 1 and is titled "Chapter 1, part 2".
  std::string en = "Chapter " + Number(stage) + ", part " + Number(part + 1) + "\\n";
  std::string ru = "Глава " + Number(stage) + ", часть " + Number(part + 1) + "\\n";
  // Level 2 is visit 0, so levels 2 to 9 go once through the eight visits and level 10 begins
  // again with the shop. Remainder 4 has no case of its own and is served by the default at the
  // end. The visit must not be negative, which holds because level 1 goes to OpeningPart.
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
      // Uses the same side and slot as Bruno's entry above, so "void" takes his place before Anna
      // is brought in on the left.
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
      // Paired with the "light=1" that ends this case; keep the two together when the lines
      // between them change.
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
    // Reached by remainder 4, which is level 6 of stage 1, and then by every eighth level after
    // it.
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

// A line of a chapter: who says it (a person of "pers.txt") in both languages.
struct Line {
  // Goes into the script unchanged in both languages, so it is the name as "pers.txt" spells it,
  // in Latin letters, and not a translated one.
  const char* person;
  const char* english;
  const char* russian;
};

// A chapter of stages 2 to 22: its title, the talk before the first level,
// the host who leads the player through its levels, and its last words.
struct Chapter {
  const char* titleEnglish;
  const char* titleRussian;
  // Brought in from the second level on; at the first level the opening lines name their own
  // speakers.
  const char* host;
  std::vector<Line> opening;
  std::vector<Line> closing;
};

// The position in the table is the stage number less 2: stage 2 reads entry 0, "The grocer's
// shelves", and stage 22 reads entry 20, "The feast". The story builds from one entry to the next,
// so moving one changes both its stage and the plot. The table is built on the first call and
// shared by later ones.
const std::vector<Chapter>& Chapters() {
  static const std::vector<Chapter> chapters = {
      {"The grocer's shelves", "Полки бакалейщицы", "Mira",
       {{"Mira", "Anna, the jars and sacks from my shelves turned up all over the village this morning.",
         "Анна, банки и мешки с моих полок утром нашлись по всей деревне."},
        {"Anna", "Then whoever took them walks the same lanes as we do. Let's follow them.",
         "Значит, тот, кто их унёс, ходит теми же улочками, что и мы. Пойдём по следу."}},
       {{"Mira", "Every jar is back on its shelf. I owe you a pie, Anna.",
         "Все банки снова на полках. С меня пирог, Анна."}}},
      {"Sawdust and secrets", "Опилки и секреты", "Bruno",
       {{"Bruno", "Someone tidied my workbench last night, and not me. Every tool is in the wrong place.",
         "Ночью кто-то прибрал мой верстак, и это был не я. Все инструменты не на своих местах."},
        {"Anna", "A thief who tidies up? That is a strange thief.", "Вор, который наводит порядок? Странный вор."}},
       {{"Bruno", "Look, a feather on the bench. Small, grey and soft.",
         "Смотри, на верстаке пёрышко. Маленькое, серое, мягкое."}}},
      {"A feather on the bench", "Пёрышко на верстаке", "Oswald",
       {{"Anna", "Grandpa, Bruno found this feather. Do you know whose it is?",
         "Дедушка, Бруно нашёл это пёрышко. Не знаешь, чьё оно?"},
        {"Oswald", "A pigeon's, perhaps. Or from a hat. Half the village wears feathers.",
         "Голубиное, наверное. Или со шляпы. Полдеревни носит перья."}},
       {{"Anna", "The feather smells of the sea. Someone came up from the beach.",
         "Пёрышко пахнет морем. Кто-то пришёл сюда с пляжа."}}},
      {"Down by the sea", "У моря", "Greta",
       {{"Greta", "I'm Greta, I mend the nets here. Last night someone took my buckets and left shells instead.",
         "Я Грета, чиню здесь сети. Ночью кто-то взял мои вёдра, а вместо них оставил ракушки."},
        {"Anna", "Shells for buckets? That is an odd kind of trade.", "Ракушки вместо вёдер? Странный обмен."}},
       {{"Greta", "Thank you, girl. Keep this shell, it brings luck.",
         "Спасибо, девочка. Возьми эту ракушку, она приносит удачу."}}},
      {"Pip's night out", "Ночные прогулки Пипа", "Anna",
       {{"Pip", "Meow?", "Мяу?"},
        {"Anna", "Pip, you come home every morning with sand on your paws. Where do you go at night?",
         "Пип, ты каждое утро приходишь с песком на лапах. Куда ты ходишь по ночам?"}},
       {{"Anna", "Pip led me to the old mill and slipped inside. What is up there?",
         "Пип привёл меня к старой мельнице и юркнул внутрь. Что там наверху?"}}},
      {"The old mill", "Старая мельница", "Oswald",
       {{"Oswald", "The mill has stood empty for twenty years. Nobody goes up there.",
         "Мельница пустует уже двадцать лет. Туда никто не ходит."},
        {"Anna", "Then why are there fresh footprints on the stairs?", "Тогда откуда на лестнице свежие следы?"}},
       {{"Oswald", "Small footprints. A child's, I would say.", "Маленькие следы. Я бы сказал, детские."}}},
      {"A child's footprints", "Детские следы", "Lena",
       {{"Lena", "I'm Lena, I teach at the school. Two of my pupils were late every morning this week.",
         "Я Лена, учительница. Двое моих учеников всю неделю опаздывали по утрам."},
        {"Anna", "Late, and sleepy too, I suppose. Who are they?", "Опаздывали и зевали, наверное. Кто они?"}},
       {{"Lena", "One of them is Tim, Bruno's nephew. The other I would rather not name yet.",
         "Один из них — Тим, племянник Бруно. Второго я пока называть не буду."}}},
      {"Bruno's nephew", "Племянник Бруно", "Bruno",
       {{"Bruno", "Tim? He helps me in the workshop. A good lad, if a dreamy one.",
         "Тим? Он помогает мне в мастерской. Хороший парень, хоть и мечтатель."},
        {"Tim", "I didn't steal anything! I only borrowed. Honest!", "Я ничего не крал! Я только одолжил. Честно!"}},
       {{"Tim", "Please don't tell Uncle Bruno yet. It's a surprise.",
         "Пожалуйста, не говорите пока дяде Бруно. Это сюрприз."}}},
      {"A surprise", "Сюрприз", "Anna",
       {{"Anna", "Tim, what kind of surprise needs everyone's spoons and buckets?",
         "Тим, что это за сюрприз, для которого нужны все ложки и вёдра деревни?"},
        {"Tim", "I promised not to tell. But I'll bring everything back, I swear.",
         "Я обещал не рассказывать. Но я всё верну, клянусь."}},
       {{"Anna", "He ran off toward the beach. I will keep an eye on him.",
         "Он убежал к пляжу. Я буду за ним присматривать."}}},
      {"Storm clouds", "Грозовые тучи", "Greta",
       {{"Greta", "A storm is coming in. The waves have washed half the beach into the dunes.",
         "Надвигается шторм. Волны унесли половину пляжа в дюны."},
        {"Anna", "Then we must find everything before the tide does.", "Тогда надо всё найти раньше прилива."}},
       {{"Greta", "Safe and dry, every piece. You have the sharpest eyes on the coast.",
         "Всё цело и сухо. Зорче тебя на всём побережье никого нет."}}},
      {"After the storm", "После шторма", "Oswald",
       {{"Oswald", "The storm blew in through the attic window. The whole house is upside down!",
         "Шторм ворвался в чердачное окно. Весь дом вверх дном!"},
        {"Anna", "I'll start upstairs, Grandpa. You put the kettle on.",
         "Я начну сверху, дедушка. А ты поставь чайник."}},
       {{"Oswald", "The tea is ready, and so is the house. What would I do without you?",
         "Чай готов, и дом тоже. Что бы я без тебя делал?"}}},
      {"Mira's list", "Список Миры", "Mira",
       {{"Mira", "I have written down everything that is still missing. It is a long list.",
         "Я записала всё, чего до сих пор не хватает. Список длинный."},
        {"Anna", "Lists I can do. Read it out, one thing at a time.",
         "Со списками я справлюсь. Читай по порядку."}},
       {{"Mira", "Half of the list is crossed out already!", "Половина списка уже вычеркнута!"}}},
      {"The second helper", "Второй помощник", "Lena",
       {{"Lena", "I know who the other child is: my own daughter. She and Tim are planning something.",
         "Я знаю, кто второй ребёнок: моя дочь. Они с Тимом что-то затевают."},
        {"Anna", "Planning what? Lena, you must have heard something.",
         "Что затевают? Лена, вы наверняка что-то слышали."}},
       {{"Lena", "They keep whispering about Oswald's birthday.", "Они всё время шепчутся о дне рождения Освальда."}}},
      {"Grandpa's birthday", "День рождения дедушки", "Anna",
       {{"Anna", "Grandpa, when is your birthday?", "Дедушка, а когда у тебя день рождения?"},
        {"Oswald", "My birthday? I stopped counting them long ago. Next Sunday, I believe.",
         "День рождения? Я давно перестал их считать. Кажется, в следующее воскресенье."}},
       {{"Anna", "Next Sunday! So that is what the children are up to.",
         "В следующее воскресенье! Так вот что задумали дети."}}},
      {"Secret preparations", "Тайные приготовления", "Tim",
       {{"Tim", "You found us out, Anna. Will you help? We need plates, cups and lanterns for the whole village.",
         "Ты нас раскрыла, Анна. Поможешь? Нам нужны тарелки, чашки и фонарики на всю деревню."},
        {"Anna", "I will, if from now on we ask before we borrow.",
         "Помогу, если отныне мы будем спрашивать, прежде чем брать."}},
       {{"Tim", "Deal! Borrowing with asking. Uncle Bruno will be proud.",
         "Договорились! Берём, только спросив. Дядя Бруно будет гордиться."}}},
      {"Borrowing, with asking", "Берём, только спросив", "Bruno",
       {{"Bruno", "Tim told me everything. I will build the long tables, but my saw has gone again.",
         "Тим мне всё рассказал. Я сколочу длинные столы, только пила опять пропала."},
        {"Anna", "This time it wasn't the children. Let's look properly.",
         "На этот раз дети ни при чём. Давай поищем как следует."}},
       {{"Bruno", "There it was, under the sawdust, right where I left it. Ahem.",
         "Вот она, под опилками, там, где я её и оставил. Кхм."}}},
      {"The missing cake tin", "Пропавшая форма для торта", "Mira",
       {{"Mira", "I'm baking the birthday cake, but my best tin is gone and the shop is in a muddle!",
         "Я пеку праздничный торт, но моя лучшая форма пропала, а в лавке кавардак!"},
        {"Anna", "A cake can't wait. Let's find that tin.", "Торт ждать не может. Найдём эту форму."}},
       {{"Mira", "The cake is in the oven. Not a word to Oswald!", "Торт в печи. Освальду ни слова!"}}},
      {"Keeping a secret", "Хранить секрет", "Oswald",
       {{"Oswald", "Everyone whispers and nobody looks me in the eye. Anna, what is going on?",
         "Все шепчутся и отводят глаза. Анна, что происходит?"},
        {"Anna", "Nothing, Grandpa! Will you help me tidy up while we talk?",
         "Ничего, дедушка! Поможешь мне прибраться, пока мы болтаем?"}},
       {{"Oswald", "Hmm. You have your grandmother's gift for changing the subject.",
         "Хм. Ты, как бабушка, умеешь ловко сменить тему."}}},
      {"Lanterns for the square", "Фонарики для площади", "Greta",
       {{"Greta", "The lanterns are in my boat shed, but it is full of nets and floats.",
         "Фонарики в моём лодочном сарае, но он забит сетями и поплавками."},
        {"Anna", "Then we dig. Lanterns first, nets later.", "Значит, разберём. Сначала фонарики, сети потом."}},
       {{"Greta", "Twenty lanterns, and not one cracked. The square will shine.",
         "Двадцать фонариков, и ни одного треснувшего. Площадь будет сиять."}}},
      {"The night before", "Накануне", "Lena",
       {{"Lena", "Tomorrow is the day. The children can't sleep, and nothing is where it should be.",
         "Завтра праздник. Дети не могут уснуть, и ничего не лежит на месте."},
        {"Anna", "One last search, then. Everything must be ready by morning.",
         "Тогда последний поиск. К утру всё должно быть готово."}},
       {{"Lena", "All done. Now, to bed, all of you!", "Всё готово. А теперь все спать!"}}},
      {"The feast", "Праздник", "Tim",
       {{"Tim", "Surprise! Happy birthday, Grandpa Oswald!", "Сюрприз! С днём рождения, дедушка Освальд!"},
        {"Oswald", "My word... the whole village? So this is where all our things went!",
         "Батюшки... вся деревня? Так вот куда пропадали все наши вещи!"}},
       {{"Oswald", "Thank you, all of you. And you most of all, Anna: you found every last thing.",
         "Спасибо вам всем. А больше всех тебе, Анна: ты нашла всё до последней мелочи."},
        {"Anna", "Happy birthday, Grandpa. And welcome home, everything.",
         "С днём рождения, дедушка. И с возвращением домой, всё потерянное."}}},
  };
  return chapters;
}

// What the next level asks, as the host says it before the level.
struct ModeHint {
  // Complete sentences with their own capital and full stop, because LevelIntro sets them after a
  // sentence of its own.
  const char* english;
  const char* russian;
};

// Two ways of saying each, so that the chapters do not repeat one another.
ModeHint HintOfMode(int mode, int variant) {
  // The row number is the game mode as the level file states it, so the rows must stay in the
  // order of the mode numbers.
  static const ModeHint kHints[8][2] = {
      {{"Things of one kind are hidden there among the clutter.", "Там среди хлама спрятаны вещи одного рода."},
       {"Somewhere in that muddle is a whole set of one kind.", "Где-то в этой неразберихе прячется целый набор одного рода."}},
      {{"Something there has changed since yesterday. Look twice.", "Там кое-что изменилось со вчерашнего дня. Смотри внимательно."},
       {"Compare the two views of it: they are not quite the same.", "Сравни две картинки: они не совсем одинаковые."}},
      {{"Here are pictures of the missing things.", "Вот картинки пропавших вещей."},
       {"Look for the things in these pictures.", "Поищи вещи с этих картинок."}},
      {{"Here is a list of what is missing there.", "Вот список того, что там пропало."},
       {"Everything on this list went missing there.", "Всё из этого списка пропало именно там."}},
      {{"A puzzle waits there for you.", "Там тебя ждёт головоломка."},
       {"Someone left a puzzle there. Can you solve it?", "Кто-то оставил там головоломку. Разгадаешь?"}},
      {{"Things there come in twos, and the twos got split up.", "Там всё парами, и пары разлучили."},
       {"Every thing there has a twin. Find them together.", "У каждой вещи там есть близнец. Найди их вместе."}},
      {{"Everything there has ended up on the wrong side.", "Там всё оказалось не на своей стороне."},
       {"The two sides got mixed up. Send each thing home.", "Две стороны перепутались. Верни каждую вещь домой."}},
      {{"The things there are piled high. Let's clear them.", "Там всё свалено в кучи. Разберём их."},
       {"Those piles won't sort themselves out.", "Эти кучи сами себя не разберут."}},
  };
  // A mode outside 0 to 7, including the -1 of a level without one, falls back to the last row.
  // The variant must not be negative, as its remainder would then index before the row; the
  // caller's sum of stage and level numbers keeps to that.
  return kHints[mode >= 0 && mode < 8 ? mode : 7][variant % 2];
}

// The words before a level: where it is played and what it asks, as the
// host's speech ("v=") or a panel of its own ("h=").
void LevelIntro(ScriptWriter& script, const char* prefix, int stage, int level) {
  LevelNote note = NoteOfLevel(stage, level);
  // Halving the stage keeps this choice from moving in step with the one below. Stage 4, level 2
  // and stage 5, level 1 both add up to 6 and open with "Next stop", but their variants are 2 + 2
  // = 4 and 2 + 1 = 3, so they get different hints when the mode is the same. Within a stage the
  // variant alternates from level to level.
  ModeHint hint = HintOfMode(LevelGameMode(stage, level), stage / 2 + level);
  // Neighbouring levels get different leads: stage 2 takes "Next stop" for level 1, "Let's go to"
  // for level 2 and "On to" for level 3, then starts over.
  switch ((stage + level) % 3) {
    case 0:
      // The noted place is set into the sentence as it is, with the punctuation added here. Its
      // wording therefore has to fit all three leads in each language, and it should not end in a
      // full stop.
      script.Say(prefix, "Next stop: " + note.placeEnglish + ". " + hint.english,
                 "Теперь " + note.placeRussian + ". " + hint.russian);
      break;
    case 1:
      script.Say(prefix, "Let's go to " + note.placeEnglish + ". " + hint.english,
                 "Идём " + note.placeRussian + ". " + hint.russian);
      break;
    default:
      script.Say(prefix, "On to " + note.placeEnglish + "! " + hint.english,
                 "Вперёд, " + note.placeRussian + "! " + hint.russian);
      break;
  }
}

// The lines of a chapter, each person's portrait brought in when the
// speaker changes, on alternating sides.
void SayLines(ScriptWriter& script, const std::vector<Line>& lines) {
  // Starts empty so that the first line brings its speaker in. Both variables begin afresh with
  // each call, so an opening and a closing each start on the left.
  std::string shown;
  bool left = true;
  for (const Line& line : lines) {
    // Compares the text of the names, not the pointers. Two lines in a row by one person give one
    // portrait and two speeches; the opening of stage 2 gives "persL0=Mira", her line,
    // "persR0=Anna" and hers.
    if (shown != line.person) {
      script.Both(std::string(left ? "persL" : "persR") + "0=" + line.person);
      shown = line.person;
      // The side flips with the change of speaker, not with each line, so someone who speaks twice
      // in a row stays in place.
      left = !left;
    }
    script.Say("v=", line.english, line.russian);
  }
}

// The part counts from 0. Part 0 of stage 5 is "Chapter 5" over "Down by the sea", and part 2 is
// "Chapter 5, part 3" over the same title.
std::string PartTitle(const Chapter& chapter, int stage, int part, bool english) {
  std::string title = english ? chapter.titleEnglish : chapter.titleRussian;
  if (part == 0) return (english ? "Chapter " : "Глава ") + Number(stage) + "\\n" + title;
  return (english ? "Chapter " : "Глава ") + Number(stage) + (english ? ", part " : ", часть ") + Number(part + 1) +
         "\\n" + title;
}

// One part of stages 2 to 22. The level counts from 1, and its number less 1 is the part that
// PartTitle expects.
void ChapterPart(ScriptWriter& script, const Chapter& chapter, int stage, int level) {
  script.Say("name=", PartTitle(chapter, stage, level - 1, true), PartTitle(chapter, stage, level - 1, false));
  if (level == 1) SayLines(script, chapter.opening);
  // The host changes sides from level to level, on the right for even numbers and on the left for
  // odd ones. At level 1 no portrait is added here, so the introduction follows straight on from
  // the last speaker of the opening.
  if (level > 1) script.Both(std::string(level % 2 ? "persL0=" : "persR0=") + chapter.host);
  // Written as speech, so it must come after the lines that bring a portrait in.
  LevelIntro(script, "v=", stage, level);
}

// After the last level: the chapter's last words, ended by a click, then the
// stage ends; after the last chapter the story's ending.
void ClosingWords(ScriptWriter& script, int stage) {
  // Must be handled before the table is read: stage 1 has no chapter, and 1 - 2 as a size_t would
  // wrap around to a huge index.
  if (stage == 1) {
    script.Say("name=", "Chapter 1\\nA good start", "Глава 1\\nХорошее начало");
    script.Both("persR0=Oswald");
    script.Say("v=", "Well done, Anna! The garden is in order again, for now.",
               "Молодец, Анна! В саду снова порядок, по крайней мере пока.");
    return;
  }
  const Chapter& chapter = Chapters()[(size_t)stage - 2];
  // The ending belongs to stage 22 by number, not to whichever stage happens to be written last.
  bool last = stage == kStageCount;
  script.Say("name=", std::string("Chapter ") + Number(stage) + "\\n" + (last ? "The end" : chapter.titleEnglish),
             std::string("Глава ") + Number(stage) + "\\n" + (last ? "Конец" : chapter.titleRussian));
  // Begins with a portrait of its own, since SayLines remembers nothing of the parts before.
  SayLines(script, chapter.closing);
}

// With n levels the scene gets n + 1 "name=" lines and n "task=" lines, because the closing part
// has a title but no level after it. The level count must be at least 1; the caller skips stages
// without levels.
void WriteScene(ScriptWriter& script, int stage, int levels) {
  // Scenes are numbered from 0 and stages from 1, so stage 1 is written as "scene0". The closing
  // tag has to use the same number.
  script.Both("[scene" + Number(stage - 1) + "/]");
  for (int level = 1; level <= levels; level++) {
    // The stage is tested before the chapter is looked up, as stage 1 has none. For stage 1 the
    // first level gets the arrival, and the later ones pass their level less 2 as the visit and
    // less 1 as the part.
    if (stage > 1)
      ChapterPart(script, Chapters()[(size_t)stage - 2], stage, level);
    else if (level == 1)
      OpeningPart(script, stage);
    else
      VisitPart(script, level - 2, stage, level - 1);
    // The parts of stage 1 contain no introduction, so it is added here as a panel of its own.
    // ChapterPart has already spoken it for the other stages, and without this test they would get
    // it twice.
    if (stage == 1) LevelIntro(script, "h=", stage, level);
    // Comes last in the part, after all the talk, for stage 1 and the chapters alike.
    TaskLine(script, stage, level);
  }
  ClosingWords(script, stage);
  script.Both("[/scene" + Number(stage - 1) + "]");
}

// Table and pictures come from the same list, so each name in "pers.txt" has its file in the
// folder "pers". The names used by the "persL" and "persR" lines have to be spelled as they are in
// that list.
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
  // One writer gathers all the scenes, and its two tables are handed over once, after the loop.
  ScriptWriter script;
  int scenes = 0;
  for (int stage = 1; stage <= kStageCount; stage++) {
    int levels = StageLevelCount(stage);
    // A stage without levels leaves no scene, but the later ones keep their numbers: if stage 3
    // were empty, "scene1" would be followed by "scene3".
    if (levels == 0) continue;
    WriteScene(script, stage, levels);
    scenes++;
  }
  // This is also what happens when the comics are generated before the levels: no file opens, each
  // count is 0 and no scene gets written.
  if (scenes == 0) FailGeneration("the comics found no stage with levels");
  // Folder 1 is Russian and folder 2 English, the reverse of the order in which Say and
  // AddLanguageText take their texts.
  AddDataFile("txt/1/comics.txt", script.russian.Data());
  AddDataFile("txt/2/comics.txt", script.english.Data());
  // The prompt for picking an answer; the opening of stage 1 is the one place in the script that
  // offers a choice.
  AddLanguageText("strings.txt", "chooseanswer", "Choose your answer:", "Выберите ответ:");
}
