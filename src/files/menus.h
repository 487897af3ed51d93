// The Load and Save menus with single-frame load and save.
#pragma once

void LoadMenu();
void SaveMenu();
