#pragma once

// The face and body size that the printed reports share. They are read with the program's settings and written when it ends.

#include <QString>

struct ReportFont {
    QString face = QStringLiteral("Arial"); // may be empty
    int points = 10;
};

// The sizes that the settings keep from one run to the next, and that the report settings accept.
constexpr int smallestReportPoints = 6, largestReportPoints = 32;

const ReportFont& GetReportFont();
QString GetReportFontName();
// Takes any size; the face is cut to 31 characters.
void SetReportFont(ReportFont font);

// A stored size outside the sizes kept reads as 10.
void ReadReportFont();
// With an empty face the file keeps its values.
bool WriteReportFont();
