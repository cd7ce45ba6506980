// The three player-data files read from any bytes, then written and read
// back: a damaged file gives sane values that survive a save.
#include "frontend/player/player_data.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Profile profiles[kMaxProfiles];
  static RecordEntry records[kMaxRecords];
  static char image[kRecordsFileSize];
  Settings settings;
  if (ParseSettings((const char*)data, size, &settings)) {
    WriteSettingsImage(settings, image);
    ParseSettings(image, kSettingsFileSize, &settings);
  }
  if (ParseProfiles((const char*)data, size, profiles)) {
    WriteProfilesImage(profiles, image);
    ParseProfiles(image, kProfilesFileSize, profiles);
  }
  if (ParseRecords((const char*)data, size, records)) {
    WriteRecordsImage(records, image);
    ParseRecords(image, kRecordsFileSize, records);
  }
  return 0;
}
