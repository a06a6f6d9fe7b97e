#pragma once
// The Edit menu's commands ("copy", "paste", "undo", ...) as the widget with the keyboard focus
// offers them: a command the focused widget has no slot for does nothing.
namespace ui {

// Sends the command to the focused widget, when there is one and it has that slot. Main thread.
void sendToFocusWidget(const char* command);

}  // namespace ui
