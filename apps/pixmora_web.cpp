// pixmora in the browser: the editor on the web back-end, drawn into the page's canvas,
// with drive C kept in the browser's storage.
#include "app/startup.h"
#include "platform/ega/screen.h"
#include "platform/web/web_backend.h"

int main() {
  ScreenReset();
  WebStart();
  StartUp();
}
