// The DOS drives on the host file system: drive C is "/" (unless mounted elsewhere) and
// current at start; "\" and "/" both separate; names that do not exist exactly are
// looked up without regard to case.
#pragma once

#include <cstdint>
#include <string>

// Drive numbers: 0 = A, as in the current-drive and select-drive calls.
void DosMountDrive(char letter, const std::string& hostRoot);
// Makes drive `letter` report `bytes` free instead of its file system's figure.
void DosSetFreeBytesOverride(char letter, int64_t bytes);
void DosResetDrives();  // only C, rooted at "/", current; current directory as started
// A host folder that others may change beside this program (the browser's drive C,
// which every tab of the page shares) is brought up to date by `refresh` before a
// search lists it or a file in it is looked at or opened. The back-end sets it once;
// resets keep it.
using DosFolderRefresher = void (*)(const std::string& hostDir);
void DosSetFolderRefresher(DosFolderRefresher refresh);

int DosCurrentDrive();           // 0 = A
void DosSelectDrive(int drive);  // ignored for a drive that does not exist

// Free space of a drive (1 = A, 0 = current) as the DOS call reports it: whole
// clusters, each count an unsigned 16-bit value; sectorsPerCluster = 0xFFFF for an
// invalid drive. The product never passes 2,147,483,647.
struct DosFreeSpace {
  uint16_t sectorsPerCluster = 0xFFFF;
  uint16_t freeClusters = 0;
  uint16_t bytesPerSector = 0;
};
DosFreeSpace DosGetFreeSpace(int drive);

// The DOS name of a host file (a file named on the command line or dropped on the
// window): its name alone when it lies in the current directory of the current drive,
// else the drive, its directories and its name ("C:\home\art\HERO.PIC"); "" when no
// drive holds it or a name on the way holds a "\".
std::string DosNameOfHostPath(const std::string& hostPath);

// The host path a DOS name resolves to ("" when its drive or a directory on the way
// does not exist).
std::string DosHostPath(const std::string& name);
