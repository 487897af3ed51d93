// Drive C of the web back-end: a folder kept in the browser's storage for this page.
#pragma once

// Mounts the folder, reads back what the browser kept, and makes it drive C, current,
// with its free space as the storage reports it.
void WebMountDriveC();
