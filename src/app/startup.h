// Start-up and the state every run starts with.
#pragma once

[[noreturn]] void StartUp();
// The palettes, cursor images, mouse, timing and the editor state of start-up.
void InitEditorState();
// The shared state and every subsystem's private state as a run starts with them.
void ResetEditor();
