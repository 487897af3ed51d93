// The page's side of the browser back-end (library_pixmora.js): the canvas, the queue
// of the page's input events, the waits that give the browser its turn, and drive C
// kept in the browser's storage. Every call here is JavaScript.
#pragma once

#include <cstdint>

extern "C" {

// The canvas and the input events are taken over; `snapshot` is what the page's
// screen() reports (224,016 bytes: the attributes and the palette registers), `rgba`
// the 640 x 350 RGBA picture that pixmora_web_put shows (both stay where they are).
void pixmora_web_start(const uint8_t* snapshot, const uint8_t* rgba);
// The page's tests read the count of key reads that found no key at `idleReads`.
void pixmora_web_status(const uint32_t* idleReads);
// Puts the rectangle (x, y, w, h) of the RGBA picture into the canvas.
void pixmora_web_put(int x, int y, int w, int h);
// The oldest waiting input event into out[0..2]: 1 a key (its first and second byte,
// -1 for a one-byte key), 2 a press and 4 a release (button 0 left, 1 right, and the
// screen pixel), 3 the pointer moved (the screen pixel and the buttons held: bit 0
// left, bit 1 right); 0 when none waits.
int pixmora_web_next_event(int* out);
// The path of the oldest file dropped on the page for the editor to open, into out
// (size bytes with its ending zero): 1, or 0 when none waits, -1 when it does not fit
// (it is dropped).
int pixmora_web_take_dropped(char* out, int size);
// Sleeps ms milliseconds (the browser runs meanwhile; input waits in the queue).
void pixmora_web_sleep(int ms);
// Sleeps until an input event arrives, at most ms milliseconds.
void pixmora_web_wait_for_input(int ms);
// The mouse driver's pointer shows over the canvas, or not.
void pixmora_web_pointer(int visible);
// The program waits for its first key: window.pixmora.ready.
void pixmora_web_ready();
// The program ended with this exit code: the page says so.
void pixmora_web_ended(int code);

// Makes folder `dir` the browser-stored drive and begins to read back what the browser
// kept; pixmora_web_mount_drive waits until it did, 0 when the browser refuses this
// page its storage (the folder then lives only as long as the page).
void pixmora_web_begin_drive(const char* dir);
int pixmora_web_mount_drive();
// Stores the files of the drive that changed since they were last stored or read, in
// one transaction, and returns once it committed (1) or failed (0); after a failure
// those files are again as the storage has them.
int pixmora_web_keep_drive();
// Reads the drive's folder `dir` again from the storage (what other tabs stored or
// deleted); nothing for any other folder.
void pixmora_web_refresh_drive(const char* dir);
// The bytes the browser's storage still takes (0 when it refuses this page its
// storage), or -1 when the browser does not say.
double pixmora_web_free_bytes();

}  // extern "C"
