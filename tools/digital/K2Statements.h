#pragma once

// The K2 statement templates of the digital annual report, in the statement-template language, from the element lists
// "DigitalMall_br_komp.txt" (balance sheet) and "DigitalMall_rr_komp.txt" (income statement); and the phrase list that the
// generators read as "TranslateBrRr.mal", from the statement templates "brk2.mal" and "rrk2.mal". They return text and write no file.

#include "report/annual/control/ReportTranslation.h"

class CElementListHeader;

struct CStatementListRow {
    explicit CStatementListRow(bool incomeStatement) : incomeStatement(incomeStatement) {}

    // Throws TableFormatError when the line lacks a field that the header names.
    void Parse(const CElementListHeader& header, const QString& line);

    QString id;
    QString text;
    bool abstract = true;
    QString elementName;
    int level = -1;
    QString intervals; // "1000-1099,1130"
    bool incomeStatement;
};

// 1 the balance sheet, 2 the income statement, 99 the texts of both that have no English; any other code as a kind (3: both).
QString GenerateK2StatementTemplate(int kindCode);
QString BuildStatementTemplate(int kind, bool untranslated);
QString ConvertStatementList(const QString& path, bool untranslated, bool incomeStatement);
void WriteStatementRow(bool incomeStatement, const PhraseMap& phrases, CStatementListRow row, QString& templateText,
                       QString& untranslatedList);
QString FormatStatementRowText(const QString& text);
QString BuildIntervalList(const CElementListHeader& header, const QStringList& fields);
QString NormalizeAccountRange(QString range);

// Swedish TAB English for each row of both statement templates, beginning with an empty line.
QString BuildStatementPhraseList();
QString ExtractStatementPhrases(const QString& path);
