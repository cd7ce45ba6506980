// The eight game modes of a level (the level key "gamemode").
#pragma once

enum GameMode {
  FindGroup = 0,
  Differences = 1,
  PictureList = 2,
  NameList = 3,
  MiniGame = 4,
  Pairs = 5,
  SwapSides = 6,
  Solitaire = 7,
};
