// What a process with windows sets up once, after it has made its QApplication.
#pragma once

#include <functional>

/// The style, colours, font, icon theme, and Qt's own texts and locale in Swedish.
void SetUpLook();
/// The look, the keys of the text fields, and real boxes behind the prompts, the file choices and the progress of the models.
void SetUpUserInterface();
/// What shows the help for a context number. Without it, the user is told that there is no help.
void SetHelpViewer(std::function<void(int, int)> viewer);
