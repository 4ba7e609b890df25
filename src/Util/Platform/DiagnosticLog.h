#pragma once

// The log of errors and events that the user does not see: one text file for each user.

#include <QString>

// Appends the message with a time stamp, after a header line for each run. Never fails and shows nothing. Any thread may call it.
void WriteDiagnosticLog(QStringView message);

QString DiagnosticLogPath();
