// The marker of a result knowingly ignored.
#pragma once

// Marks the result of a call that cannot fail where it stands (a block copy made for
// that place, which fits the screen there), or whose failure changes nothing there (a
// temporary file removed that may be gone already, a count nobody needs), so that every
// ignored result can be found by this one name.
template <typename Result>
inline void CannotFail(const Result& /*result*/) {}
