#pragma once

#include <QLatin1String>

// A dialog's control carrying its designer name as its object name, so that
// tests (findChild) and style sheets find it while the dialog keeps it private.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}
