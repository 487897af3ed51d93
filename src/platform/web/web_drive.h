// Drive C of the web back-end: a folder kept in the browser's storage for this page.
#pragma once

// Makes the folder drive C, current, and begins to read back what the browser kept
// (its storage opens meanwhile: the intro shows without waiting for it).
void WebBeginDriveC();
// Waits until the folder holds what the browser kept, and gives drive C the free space
// the storage reports; at once when that is done. Before the program can take a key,
// and before drive C is listed, read or saved to.
void WebFinishDriveC();
