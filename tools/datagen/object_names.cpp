/*
 * Finds the English and Russian captions of an object by its short name in a constant table. The
 * search walks the rows in order, compares whole strings with case included, and stops at the
 * first match. A name without a row comes back as its own caption in both languages, so a lookup
 * has no failure result to check.
 */
#include "tools/datagen/object_names.h"

#include <cstring>

namespace {

// The first string is the lookup key, the other two are what is shown, so they may differ freely:
// "pan" gives "Frying pan". Keys are the picture file names without ".tga". The strings are
// literals, so pointers into a row stay valid for the whole run.
const ObjectName kNames[] = {
    {"apple", "Apple", "Яблоко"},         {"pear", "Pear", "Груша"},
    {"banana", "Banana", "Банан"},        {"lemon", "Lemon", "Лимон"},
    {"orange", "Orange", "Апельсин"},     {"plum", "Plum", "Слива"},
    {"watermelon", "Watermelon", "Арбуз"}, {"pineapple", "Pineapple", "Ананас"},
    {"cherry", "Cherry", "Вишня"},        {"strawberry", "Strawberry", "Клубника"},
    {"grapes", "Grapes", "Виноград"},     {"carrot", "Carrot", "Морковь"},
    {"tomato", "Tomato", "Помидор"},      {"mushroom", "Mushroom", "Гриб"},
    {"pepper", "Pepper", "Перец"},        {"eggplant", "Eggplant", "Баклажан"},
    {"corn", "Corn", "Кукуруза"},         {"cup", "Cup", "Чашка"},
    {"mug", "Mug", "Кружка"},             {"teapot", "Teapot", "Чайник"},
    {"plate", "Plate", "Тарелка"},        {"pan", "Frying pan", "Сковорода"},
    {"bottle", "Bottle", "Бутылка"},      {"jar", "Jar", "Банка"},
    {"fork", "Fork", "Вилка"},            {"spoon", "Spoon", "Ложка"},
    {"knife", "Knife", "Нож"},            {"ladle", "Ladle", "Половник"},
    {"lamp", "Lamp", "Лампа"},            {"clock", "Clock", "Часы"},
    {"book", "Book", "Книга"},            {"candle", "Candle", "Свеча"},
    {"vase", "Vase", "Ваза"},             {"frame", "Picture frame", "Рамка"},
    {"key", "Key", "Ключ"},               {"glasses", "Glasses", "Очки"},
    {"umbrella", "Umbrella", "Зонт"},     {"hat", "Hat", "Шляпа"},
    {"sock", "Sock", "Носок"},            {"hammer", "Hammer", "Молоток"},
    {"screwdriver", "Screwdriver", "Отвёртка"}, {"wrench", "Wrench", "Гаечный ключ"},
    {"saw", "Saw", "Пила"},               {"pliers", "Pliers", "Плоскогубцы"},
    {"brush", "Brush", "Кисть"},          {"scissors", "Scissors", "Ножницы"},
    {"shovel", "Shovel", "Лопата"},       {"rake", "Rake", "Грабли"},
    {"wateringcan", "Watering can", "Лейка"}, {"bucket", "Bucket", "Ведро"},
    {"flowerpot", "Flowerpot", "Горшок"}, {"beachball", "Beach ball", "Мяч"},
    {"football", "Football", "Футбольный мяч"}, {"kite", "Kite", "Воздушный змей"},
    {"yoyo", "Yo-yo", "Йо-йо"},           {"toycar", "Toy car", "Машинка"},
    {"duck", "Duck", "Уточка"},           {"blocks", "Blocks", "Кубики"},
    {"rocket", "Rocket", "Ракета"},       {"drum", "Drum", "Барабан"},
    {"top", "Spinning top", "Юла"},       {"boat", "Boat", "Кораблик"},
    {"dice", "Dice", "Кубик"},            {"leaf", "Leaf", "Лист"},
    {"flower", "Flower", "Цветок"},       {"feather", "Feather", "Перо"},
    {"shell", "Shell", "Ракушка"},        {"butterfly", "Butterfly", "Бабочка"},
    {"starfish", "Starfish", "Морская звезда"},
};

}  // namespace

ObjectName NameOfObject(const char* object) {
  // strcmp needs a terminated, non-null string on both sides. "mug" matches its row, while "Mug"
  // or "mug.tga" matches none and falls through to the return below.
  for (const ObjectName& name : kNames)
    if (strcmp(name.object, object) == 0) return name;
  // All three fields point at the caller's own text, not at a copy, so this result must not
  // outlive the string passed in.
  return {object, object, object};
}
