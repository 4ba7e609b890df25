/*
 * Copies the fixtures' templates into a temporary folder and points the digital tools at it while
 * the object lives. The input folder is one setting for the whole process, and the destructor
 * clears it whatever it was before, so two objects should not overlap.
 */
#include "DigitalInputs.h"

#include "K2Template.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/Books.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/SourceFolder.h"

#include <QDir>

QString FixturePath(QStringView name)
{
    return SourceFolder() + QStringLiteral("/tests/tools/digital/fixtures/") + name.toString();
}

DigitalInputs::DigitalInputs()
{
    const QDir mall(FixturePath(u"mall"));
    // The fixtures are kept in UTF-8, and Write encodes the copies in the program's code page.
    for (const QString& name : mall.entryList(QDir::Files))
        Write(name, QString::fromUtf8(ReadTestFile(mall.filePath(name))));
    SetDigitalInputFolder(folder.Path());
    ResetK2GeneratorState();
}

DigitalInputs::~DigitalInputs()
{
    SetDigitalInputFolder({});
}

QString DigitalInputs::Write(QStringView name, const QString& text) const
{
    return folder.Write(name, EncodeText(text));
}

bool DigitalInputs::ParsesAsTemplate(const QString& text)
{
    const TempFolder scratch;
    const QString path = scratch.Write(u"parsed.mal", EncodeText(text));
    Books books;
    CReportCtrl report(books);
    return report.LoadTemplate(path) && report.GetTemplateDoc() != nullptr;
}
