// Acting on the next modal form as a person does: it is shown, the step acts on it, it closes
// with OK. Another kind of form shown in its place is cancelled.
#pragma once

#include <functional>

#include "platform/forms/form.h"
#include "platform/forms/ui_service.h"

namespace test_support {

// Sets shown when the form came; the step runs on it while it is shown.
template <typename FormType>
void OnNextModalOf(forms::ScriptedUi& ui, bool& shown, std::function<void(FormType&)> step) {
    shown = false;
    ui.OnNextModal([&shown, step = std::move(step)](forms::Form& modal) {
        auto* form = dynamic_cast<FormType*>(&modal);
        if (!form)
            return int(forms::mrCancel);
        shown = true;
        form->show();
        step(*form);
        form->hide();
        return int(forms::mrOk);
    });
}

}  // namespace test_support
