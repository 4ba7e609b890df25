/*
 * Collects the text of a whole report in one string while a visitor calls the public methods in
 * document order. These are put together from the private writers for keywords, strings, blocks
 * and attributes, which append to output. The writers share rowPending, by which a keyword knows
 * that it must first end the line of a table row.
 */
#pragma once

// Writes each construct as the text that the parser reads back as that construct.

#include "report/annual/language/RepAbstractBuilder.h"
#include "report/annual/language/RepLangDb.h"

class CReportSaver : public CRepAbstractBuilder {
public:
    const QString& GetText() const { return output; }

    // The document's name does not go into the text.
    void BeginDocument(const QString&) override {}
    void SetFormatVersion(const QString& version) override;
    void SetFileType(ReportFileKind kind, const QString& customerNumber, const QString& closingName) override;
    void SetRuleSetMark(RuleSetMark mark) override;
    void SetPageFooter(const QString& text) override;
    void SetPageHeading(const QString& text) override;
    void SetContentsHeadings(const QString& left, const QString& right) override;
    void BeginRubric(const RubricHeader& header) override;
    void BeginAlternative(const AltHeader& header) override;
    void SetHelpText(const QString& text) override;
    void AddBodyText(const TextAttributes& text) override;
    void BeginTable(const TableAttributes& table) override;
    void AddColumn(const ColumnAttributes& column) override;
    void AddRow(const RowAttributes& row) override;
    void AddCell(const CellAttributes& cell) override;
    void AddFieldDef(const QString& key, const QString& value) override;

private:
    using Word = CRepLangDb::Word;
    // What follows a written piece: a blank, to go on in the same line, or a line end.
    enum class Then { Blank, LineEnd };

    void EndLine() { output += u"\r\n"; }
    void Separate(Then then);
    void Keyword(Word word, Then then = Then::Blank);
    // Takes its own copy of the text, because the escaping changes it.
    void Quoted(QString text, Then then = Then::Blank);
    void Pair(Word word, const QString& first, const QString& second);
    void TextBlock(Word word, QString text);
    // These write nothing for a value that is not set.
    void Flag(Word word, bool value);
    void Text(Word word, const QString& value);
    void Number(Word word, std::optional<int> value);
    void YesNo(Word word, std::optional<bool> value);
    void Style(const RepStyle& style);
    void Kind(std::optional<CellKind> kind);

    QString output;
    bool rowPending = false; // the line of a row is open, for its cells
};
