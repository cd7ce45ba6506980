#include "engine/files/resource_pack.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

// Mounts the packs as the start-up does, so later checks see the same files
// the game sees.
void CheckPacks() {
  const char* packs[] = {"targa.dat", "jpeg.dat", "texts.dat", "objects/objects.dat"};
  for (const char* pack : packs) {
    PackReport report;
    if (MountPack(pack, &report) == PackStatus::Damaged)
      ReportFailure(pack, "%s (at byte %d, after %d entries)", report.damage, report.damageOffset, report.entries);
  }
}
