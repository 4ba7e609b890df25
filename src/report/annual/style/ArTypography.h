#pragma once

// The user's fonts and sizes for the annual report. They are kept in the settings file and hold for every closing.

#include <QString>

class CArTextStyle;
class CRepText;

enum class TextKind { Rubric1, Rubric2, Rubric3, Body, TableRow, TableHeading, PartSumRow, SumRow };

class CArTypography {
public:
    struct Emphasis {
        bool bold = false;
        bool italic = false;
    };
    struct Type {
        int size = 10; // points
        Emphasis emphasis{};
    };

    // As the settings file has it now.
    static CArTypography FromSettings();
    void Load(QStringView section, QStringView file);
    bool Save(QStringView section, QStringView file) const;

    // The first step of a style.
    void GetTextStyle(CArTextStyle& style, TextKind kind) const;
    // The whole style of a body text.
    void GetBodyTextStyle(CArTextStyle& style, const CRepText& text) const;

    QString rubricFont;
    Type rubric1{13, {.bold = true}};
    Type rubric2{12, {.bold = true}};
    Type rubric3{11, {.bold = true, .italic = true}};
    QString bodyFont;
    Type body;
    QString tableFont;
    Type table;
    Emphasis headingRow{.italic = true};
    Emphasis partSumRow;
    Emphasis sumRow{.bold = true};
    int bodySpacing = 100; // per cent
    int tableSpacing = 100;
};
