#pragma once
// What the source editor offers assistive technology. The edit component's own accessible text
// interface works out the caret's character offset from the start of the text on every update of the
// view, a pass over most of a large file after each key and each recolouring. Qt makes that
// interface even while no assistive technology runs, when nobody reads it: the editor then answers as
// a plain editable widget, and gets the component's full interface back once a screen reader turns
// accessibility on.

namespace ordwell::gui {

// Installs the interface factory and the activation observer; once per process, more calls do nothing.
void InstallEditorAccessibility();

}  // namespace ordwell::gui
