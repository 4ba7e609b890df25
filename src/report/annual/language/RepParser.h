#pragma once

// Reads one text of the report language and hands its constructs to a builder. The closing's rule set and company type decide which
// rubrics and rows count, and which conditions they get. See docs/report-language.md.

#include "report/annual/language/RepAbstractBuilder.h"
#include "report/annual/language/RepTokenReader.h"

class Books;

// Where a fault of the text is told with its line: in a box, or in the diagnostic log, for a file that the user did not write and
// that the caller tells of in its own words.
enum class ParseFaults { Shown, Logged };

class CRepParser {
public:
    CRepParser(const QString& text, const Books& books, CRepAbstractBuilder& builder);

    // The builder may hold a part of the document after a fault.
    bool Parse(const QString& fileName, ParseFaults faults = ParseFaults::Shown);

private:
    bool InK2() const { return rules == RuleSet::K2; }
    bool InK3() const { return rules == RuleSet::K3; }
    QString DescribeError(const QString& message) const;

    void ParseFile();
    void ParseFileKind();
    void ParseFrontPage();
    void ParseRubric(int level);
    // False when the input ends too early for the rubric to count.
    bool ParseRubricHeader(RubricHeader& header);
    void ParseRubricPlace(RubricHeader& header);
    void ParseRubricDefaults(RubricHeader& header);
    void ParseReplacement(CRepLangDb::Word word, RuleSet appliesTo, RubricHeader& header);
    void ParseHelpText();
    bool ParseAlternative(int& unnamedCount);
    void ParseAltAttributes(AltHeader& header);
    void ParseAltBody();
    void ParseBodyText(const QString& text);
    void ParseTable();
    void ParseColumn();
    void ParseRow(int columnCount);
    CellAttributes ParseCell(const QString& text);
    void ParseStyle(RepStyle& style);

    RepTokenReader tokens;
    CRepAbstractBuilder& target;
    CRepAbstractBuilder* out; // the target, or null within a rubric that is skipped
    RuleSet rules;
    bool partnership; // the partnership alternatives and defaults apply
    bool ownersTaxed; // the owners, not the business, pay the income tax: a partnership or a sole trader
    int unnamedRubricCount = 0;
};
