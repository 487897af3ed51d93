// Make a .SET File: a SET file typed in by the user for frames made elsewhere.
#pragma once

// Load menu item [4].
void MakeSetFile();
