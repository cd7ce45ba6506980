# cmake -DSOURCE_DIR=... -DOUTPUT=... -P asked_text_keys.cmake: writes the text
# keys the game asks for, one wide literal a line, into OUTPUT: every key
# literal on a line of engine/, game/ or frontend/ that fetches a text, or in
# a table of keys.
file(GLOB_RECURSE sources ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/frontend/*.cpp)
set(keys "")
foreach(source ${sources})
  file(STRINGS ${source} asking_lines
       REGEX "(GetText|Label|TextOrEmpty|TextCentred|ShowTipBalloon|Balloon|DrawButtonLabel)\\(|(Keys|keys|tips)\\[[0-9]*\\] = ")
  foreach(line ${asking_lines})
    string(REGEX MATCHALL "u\"[a-z][a-z0-9_]*\"" found "${line}")
    list(APPEND keys ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES keys)
list(SORT keys)
list(JOIN keys ",\n" text)
# Rewritten only when the keys change, so that the checker is rebuilt only then.
file(WRITE ${OUTPUT}.new "${text}\n")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
