/*
 * Form1 points to the newest TMainState until that one is destroyed.
 */
#include "main_state.h"

TMainState* Form1 = nullptr;

TMainState::TMainState() { Form1 = this; }

TMainState::~TMainState() {
    // A newer object's pointer stays.
    if (Form1 == this) Form1 = nullptr;
}
