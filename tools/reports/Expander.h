#pragma once

// Resolves the includes, conditions, variables and fragments of a template's source; see docs/report-templates.md.

#include <QString>

#include <vector>

struct SourceLine {
    QString text;
    QString file;
    int number = 0;

    // Throws std::runtime_error with the line's place before the message.
    [[noreturn]] void Fail(const QString& message) const;
};

std::vector<SourceLine> ExpandSource(const QString& path);
