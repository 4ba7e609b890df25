// The keys that a desktop gives every text field and the program's fields have not. An X11 desktop cuts the rest of the line with
// Ctrl+K and the whole line with Ctrl+U, onto the clipboard, while the program's windows use these keys for commands ("Välj
// konto..." is Ctrl+K, "Understruken" Ctrl+U): pressed in a field, they would take what the user typed and what the clipboard held.
#pragma once

class QKeyEvent;

/// The key is one with which the desktop cuts the line of a text field.
bool IsLineCuttingKey(const QKeyEvent& event);
/// From now on, the keys that cut a line reach the window's shortcuts from every text field of the process, whether the
/// program's own or a plain one of Qt, and change no text where no shortcut takes them.
void LeaveLineCuttingKeysToShortcuts();
