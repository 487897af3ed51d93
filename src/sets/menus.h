// The Load and Save menus ([L] and [S]).
#pragma once

void LoadMenu();
void SaveMenu();
