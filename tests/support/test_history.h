// The edit history that a test or benchmark program's model records its
// steps in, in static storage as the program's own is (its document holds
// one). A test
// that needs the history to start afresh whenever the model is emptied makes
// it the model's observer first, as the program does at its start.
#pragma once

#include "model/edit_history.h"

inline EditHistory& TestHistory() {
    static EditHistory history;
    return history;
}
