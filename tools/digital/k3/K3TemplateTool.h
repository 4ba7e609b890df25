#pragma once

// The K3 digital template generator as a command: reads its inputs from the folders it is given, and writes the template text (or
// the element texts met) to a file or to the output. An input that cannot be read ends the run with a message and a non-zero result,
// and writes nothing.

#include <QStringList>
#include <QTextStream>

int RunK3TemplateTool(const QStringList& args, QTextStream& out, QTextStream& err);
