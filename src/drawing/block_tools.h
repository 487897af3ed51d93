// The block tools: Block Erase, and Cut and Paste / Copy and Stamp.
#pragma once

void BlockErase();
// mode 0: cut and paste (the block leaves its place), 1: copy and stamp.
void CutCopyStamp(int mode);
