// Typing into an edit of a form as a person does: entering it, the text, leaving it.
#pragma once

#include <string>

#include "platform/forms/components.h"

namespace test_support {

inline void TypeAndLeave(forms::TEdit* edit, const std::string& text) {
    edit->setFocus();
    if (edit->OnEnter)
        edit->OnEnter();
    edit->SetText(text);
    if (edit->OnExit)
        edit->OnExit();
}

}  // namespace test_support
