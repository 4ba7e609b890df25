// Hostile documents from outside: the fixed-asset register's export document, and the inline-XBRL preview that the submission service
// returns. Each is read, or refused with a message; none crashes the reader, and nothing is written outside the closing's folder.

#include "files/AttackRun.h"

#include "closing/model/ClosingSettings.h"
#include "exchange/assets/XMLReader.h"
#include "exchange/digital/InlineXbrlPreview.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hands crafted texts to two readers of outside documents, case by case from a table. The
// register's test goes the way of an import: Init, then the check of the fiscal year, then the
// assets one after another. The preview's test gives each document a closing folder and an outside
// folder of its own, and looks at what was written, opened or said. The scripted user stands in
// for the message boxes and is cleared before each case. Findings are gathered and must be none at
// the end; a crash is no finding but ends the whole run.
QString Company(const QString& inner)
{
    // The inner text is put in as it is, so elements that it leaves open stay open and the end
    // tags here no longer match them.
    return u"<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG>"_s + inner + u"</FÖRETAG></ROOT>"_s;
}

TEST(HostileDocuments, TheRegistersDocumentIsReadOrRefused)
{
    // The same dates as in the fiscalYear text below, so that a crafted document is not turned
    // away merely for being of another year.
    FiscalYear year;
    year.start = CPDate(u"2021-01-01"_s);
    year.end = CPDate(u"2021-12-31"_s);
    year.periodEnd = CPDate(u"2021-12-31"_s);
    const TempFolder outside;
    const QString secret = outside.Write(u"hemlig.txt", "HEMLIGT");
    const QString fiscalYear = u"<RÄKENSKAPSÅR ÅRETSSTART=\"2021-01-01\" ÅRETSSLUT=\"2021-12-31\">"_s;
    // The elements are opened and not closed: the text tries the depth that a reader can take, and
    // is not well-formed either.
    QString deep;
    for (int i = 0; i < 200'000; ++i)
        deep += u"<A>"_s;
    // 1e400 is past the largest double, about 1.8e308. Each asset gets a number of its own, 0 to
    // 99 999.
    QString many;
    for (int i = 0; i < 100'000; ++i)
        many += u"<TILLGÅNG TILLGÅNGSNUMMER=\"%1\" ANSKAFFNINGSVÄRDE=\"1e400\"/>"_s.arg(i);
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"nothing", {}},
        {"no XML", u"TILLGÅNGSDATA"_s},
        {"no root", u"<RETURTYP>TILLGÅNGSDATA</RETURTYP>"_s},
        {"elements nested 200 000 deep", Company(fiscalYear + deep)},
        {"an external entity", u"<!DOCTYPE r [<!ENTITY e SYSTEM \"file://"_s + secret + u"\">]>"_s +
                                   Company(fiscalYear + u"<TILLGÅNG TILLGÅNGSNUMMER=\"&e;\"/></RÄKENSKAPSÅR>"_s)},
        {"entities that grow", u"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"_s +
                                   Company(fiscalYear + u"<TILLGÅNG TILLGÅNGSNUMMER=\"&b;&b;&b;\"/></RÄKENSKAPSÅR>"_s)},
        {"a huge attribute",
         Company(fiscalYear + u"<TILLGÅNG TILLGÅNGSNUMMER=\""_s + QString(10'000'000, u'9') + u"\"/></RÄKENSKAPSÅR>"_s)},
        {"100 000 assets of an amount beyond any number", Company(fiscalYear + many + u"</RÄKENSKAPSÅR>"_s)},
        {"a year that ends before it begins", Company(u"<RÄKENSKAPSÅR ÅRETSSTART=\"2021-12-31\" ÅRETSSLUT=\"2021-01-01\"/>"_s)},
        {"a NUL", Company(fiscalYear + u"<TILLGÅNG TILLGÅNGSNUMMER=\"1\u0000\"/></RÄKENSKAPSÅR>"_s)},
    };
    QStringList findings;
    for (const auto& [what, text] : cases) {
        QElapsedTimer clock;
        clock.start();
        User().boxes.clear();
        CXMLReader reader(true);
        int assets = 0;
        // The year is checked only in a document that Init took, and assets are read only where
        // both agree. A refused document therefore has 0 assets, which is no finding.
        if (reader.Init(text) && reader.CheckFiscalYear(year)) {
            // The bound is twice the 100 000 assets of the largest case, so a walk that came round
            // to the same asset again would still end.
            for (XmlNode asset = reader.GetFirstAsset(year); asset && assets < 200'000; asset = CXMLReader::GetNextAsset(asset)) {
                const CImportValues values(asset);
                if (values.assetNumber.contains(u"HEMLIGT"))
                    findings.append(QString::fromLatin1(what) + u": a file from outside was read into the document"_s);
                ++assets;
            }
        }
        // The clock has run since before the reader was made, so the limit of 20 seconds covers
        // the parsing and the walk together.
        if (clock.elapsed() > 20'000)
            findings.append(QString::fromLatin1(what) + u": took %1 ms"_s.arg(clock.elapsed()));
        // The user's texts are put in last, so a percent sign with a digit in them is not taken
        // for a place to fill.
        AttackReport(u"register, %1: %2 assets, %3 ms, %4"_s.arg(QString::fromLatin1(what))
                         .arg(assets)
                         .arg(clock.elapsed())
                         .arg(User().Texts().join(u" | ").left(120)));
    }
    AttackReport(u"register: %1 hostile documents, %2 findings"_s.arg(std::size(cases)).arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

TEST(HostileDocuments, TheInlineXbrlPreviewStaysInTheClosingsFolder)
{
    QStringList findings;
    const QByteArray page = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Årsredovisning</body></html>";
    // Whole Base64 has a length that 4 divides; with 3 characters cut the remainder is 1, which no
    // Base64 text can have. The blanks go in after 8 characters, between two groups of four. The
    // large page is 62 914 560 bytes, which become 83 886 080 characters.
    const struct {
        const char* what;
        QString document;
        int link; // 0 none, 2 its first free name a dangling link out (a "Temp" that the user made a link is a folder as any)
    } cases[] = {
        {"no Base64", u"<html>"_s, 0},
        {"Base64 cut", QString::fromLatin1(page.toBase64()).chopped(3), 0},
        {"Base64 with blanks and line breaks", QString::fromLatin1(page.toBase64()).insert(8, u" \r\n"_s), 0},
        {"a page of 60 MB", QString::fromLatin1(QByteArray(60 << 20, 'x').toBase64()), 0},
        {"the file a link out of the closing", QString::fromLatin1(page.toBase64()), 2},
    };
    for (const auto& [what, document, link] : cases) {
        const TempFolder closing, outside;
        if (link == 2) {
            // The folder has to exist before a link can be made in it.
            QDir().mkpath(closing.Path(u"Temp"));
            // The link's target does not exist. A test for existence that follows links would call
            // the name free, and writing to it would then create the target in the outside folder.
            QFile::link(outside.Path(u"utanför.xhtml"), closing.Path(u"Temp/tmp1.xhtml"));
        }
        User().boxes.clear();
        User().opened.clear();
        PreviewInlineXbrl(closing.Path(), document);
        // The outside folder starts empty and the link lies in the closing, so a file here was
        // written through the link or by a path that led out.
        if (!outside.Files().isEmpty())
            findings.append(QString::fromLatin1(what) + u": written outside the closing: "_s + outside.Files().join(u", "));
        const bool shown = !User().opened.isEmpty();
        // Showing the page and refusing it are both right; what a case may not do is end in
        // silence.
        if (!shown && User().boxes.empty())
            findings.append(QString::fromLatin1(what) + u": neither shown nor refused with a message"_s);
        AttackReport(
            u"inline XBRL, %1: %2 %3"_s.arg(QString::fromLatin1(what), shown ? u"shown"_s : u"not shown"_s, User().Texts().join(u" | ")));
    }
    AttackReport(u"inline XBRL: %1 hostile previews, %2 findings"_s.arg(std::size(cases)).arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

} // namespace
