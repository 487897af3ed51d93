// The web back-end's start, for the page's program.
#pragma once

// Takes over the page's canvas and input and mounts drive C from the browser's storage.
void WebStart();
