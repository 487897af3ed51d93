// Drive C in the browser: the folder /c lives in memory and in the browser's storage
// for this page (IndexedDB), which every tab of the page shares. It is read back at
// start and before every listing or load, and each save stores the files it changed;
// its free space is what the storage still takes, so that a save the storage could not
// take ends in the editor's disk-full dialog before anything is written.
#include "platform/web/web_drive.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/dos/dos_drives.h"
#include "platform/web/web_page.h"

namespace {

constexpr const char* kDriveFolder = "/c";
// DOS caps the free space it reports at this.
constexpr double kMostFreeBytes = 2147483647.0;

void NoteFreeSpace() {
  const double bytes = pixmora_web_free_bytes();
  if (bytes < 0) return;  // the browser does not say: the file system's own figure stays
  DosSetFreeBytesOverride('C', static_cast<int64_t>(std::min(bytes, kMostFreeBytes)));
}

void Refresh(const std::string& hostDir) {
  WebFinishDriveC();
  pixmora_web_refresh_drive(hostDir.c_str());
}

}  // namespace

void WebBeginDriveC() {
  pixmora_web_begin_drive(kDriveFolder);
  if (::chdir(kDriveFolder) != 0) return;
  DosResetDrives();
  DosMountDrive('C', kDriveFolder);
  DosSetFolderRefresher(Refresh);
}

void WebFinishDriveC() {
  static bool finished = false;
  if (finished) return;
  finished = true;
  // A browser that keeps nothing for the page (a private window may) leaves a drive
  // with no free space: every save ends in the disk-full dialog.
  pixmora_web_mount_drive();
  NoteFreeSpace();
}

bool BackendKeepSavedFile() {
  WebFinishDriveC();
  const bool kept = pixmora_web_keep_drive() != 0;
  NoteFreeSpace();
  return kept;
}
