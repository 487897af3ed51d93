// The marker of a result knowingly ignored.
#pragma once

// Marks the result of a call that cannot fail where it stands (a block copy made for
// that place, which fits the screen there), so that every ignored result can be found.
inline void CannotFail(bool /*succeeded*/) {}
