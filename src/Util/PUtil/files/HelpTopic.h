// Help for a topic that a text names by its number, such as the target of a help link in a dialog's text.
#pragma once

#include <QStringView>

// Shows the help for a topic number given as text; false when the text is no number.
bool ShowHelpTopic(QStringView topic);
