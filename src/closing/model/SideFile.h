#pragma once

// The files that lie beside the closing's data file, such as the statements and the distribution keys.

#include <QByteArray>
#include <QString>

// A failure leaves the old file as it was. The user is told when the new one was written but could not take its place.
bool ReplaceSideFile(const QString& path, QByteArrayView bytes);
