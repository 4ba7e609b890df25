#pragma once

// The English side of an annual report, looked up line by line in the phrase list "ardoctexts.mal" from the Swedish side.

#include "report/annual/model/RepVisitor.h"

#include <QHash>
#include <QStringList>

using PhraseMap = QHash<QString, QString>;

inline constexpr QStringView phraseListFileName = u"ardoctexts.mal";

// Swedish TAB English on each line; later lines win. A file that cannot be read is told, and leaves the map as it was.
// With lowerCase the Swedish keys are lower-cased.
bool LoadPhraseList(const QString& path, PhraseMap& phrases, bool lowerCase = false);
// Reads the phrase list on a thread of its own, while the program waits for the user: every new closing translates its template. The
// next translation takes what it read if the file is still the one it read, and reads the file itself otherwise, or when the reading
// failed, and tells of a failure then. Called on the GUI thread, as the translations are.
void ReadPhraseListAhead();

// Fills the English texts of a report from its Swedish ones. A line without a phrase becomes empty.
class CRepVisitorTranslateAllAr : public CRepVisitorAllData {
public:
    explicit CRepVisitorTranslateAllAr(PhraseMap phraseMap, bool harvest = false) : phrases(std::move(phraseMap)), translate(!harvest) {}

    // In a template every alternative is translated, not only the current one.
    bool templateMode = false;

    void VisitRub(CReportRub& rubric) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

    QString TranslateText(const QString& swedish);
    // The Swedish lines that had no phrase, each once; and, when harvesting, the phrase-list lines of a translated report.
    QString GetUntranslatedText() const { return untranslated.join(u"\r\n"); }
    QString GetHarvestText() const { return harvestLines.join(u"\r\n"); }

private:
    bool LookupCaseVariant(const QString& text, QString& result) const;
    static bool TranslatePlaceholder(const QString& text, QString& result);
    void AddUntranslated(const QString& text);
    void TranslateRubricTitle(CReportRub& rubric);
    void TranslateBodyText(CRepText& text);
    QString TranslateMarked(const QString& swedish);
    void HarvestPair(const QString& swedish, const QString& english);

    PhraseMap phrases;
    bool translate;
    QStringList untranslated;
    QHash<QString, QString> harvestSet;
    QStringList harvestLines;
};

class CReportCtrl;
class CReportDoc;

// The template's or the closing's report. A digital K3 report keeps its English as it is.
void TranslateAnnualReport(CReportCtrl& report, bool templateDocument);
void TranslateReportDocument(CReportDoc& doc, const CReportCtrl& report, bool templateDocument);
