#include "exchange/exports/XmlExport.h"

#include "Util/PUtil/files/Base64.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "exchange/exports/RealEstateBasis.h"
#include "exchange/exports/TaxProgramExport.h"
#include "exchange/exports/XmlSections.h"
#include "report/annual/control/LinkReferenceExport.h"

namespace {

QString& AutomationFolder()
{
    static QString folder;
    return folder;
}

QString CompanyTypeText(CompanyType type)
{
    switch (type) {
    case CompanyType::LimitedCompany: return QStringLiteral("AB");
    case CompanyType::NonProfit: return QStringLiteral("Stiftelse");
    case CompanyType::Partnership: return QStringLiteral("HB");
    case CompanyType::SoleTrader: return QStringLiteral("Enskild");
    default: return {};
    }
}

QString UnitText(AmountUnit unit)
{
    static const QStringList texts{"kr", "kkr", "Mkr", "SEK", "Euro", "H Euro", "T Euro", "Tkr"};
    return texts.value(static_cast<int>(unit), QStringLiteral("kr"));
}

QString FilesSection(const CBokfData& data, const QString& sieFile)
{
    if (!data.books.closing.HasImportedVouchers())
        return QStringLiteral("<Files></Files>");
    const std::optional<QByteArray> content = ReadWholeFile(sieFile);
    if (!content)
        return {};
    return "<Files><SieFile Content='" + QString::fromLatin1(Base64Encode(*content)) + "'/></Files>";
}

QString XmlFileName(const CBokfData& data)
{
    const CBaseBokfData& closing = data.books.closing;
    return Format(u"VKR%s %s.xml", closing.GetOrgNumber(), closing.ThisYear().periodEnd.ToStringFullYear(u'-'));
}

} // namespace

void SetAutomationExportFolder(const QString& folder)
{
    AutomationFolder() = folder;
}

QString GetAutomationExportFolder()
{
    return AutomationFolder();
}

QString GetXmlExportFileName(const CBokfData& data, XmlExportVariant variant)
{
    if (variant == XmlExportVariant::Audit)
        return GetExportFolder(data.books) + XmlFileName(data);
    if (IsAutomationMode())
        return AutomationFolder().isEmpty() ? QString() : AppendPath(AutomationFolder(), u"VKRCOMXMLExport.xml");
    return data.books.settings.GetSieFolder(SieFolder::Default) + XmlFileName(data);
}

QString BuildXmlExport(CBokfData& data, XmlExportVariant variant)
{
    const Books& books = data.books;
    const CBaseBokfData& closing = books.closing;
    const int fiscalYear = closing.ThisYear().end.GetYear();
    CPXMLWriter xml;
    xml.Append(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Export Program=\"Kelvo Vallkor\"");
    xml.WriteAttribute(u"Version", GetProgramVersionString(u"FileVersion"));
    xml.WriteAttribute(u"Skapad", CPDate().ToStringFullYear(u'-'));
    xml.WriteAttributeRaw(u"TaxAr", QString::number(fiscalYear + 1));
    xml.WriteAttributeRaw(u"BeskAr", QString::number(fiscalYear));
    xml.WriteAttribute(u"ArTyp", GetAnnualReportActText(books));
    xml.Append(u'>');
    const CompanyType type = books.company.KundTyp;
    if (const QString typeText = CompanyTypeText(type); !typeText.isEmpty())
        xml.WriteElement(u"CompanyType", typeText);

    const QString sieFile = GetTaxExportSieFilePath(data);
    xml.Append(WriteSieSection(books, sieFile));
    if (variant == XmlExportVariant::Audit || (type != CompanyType::SoleTrader && type != CompanyType::None))
        xml.Append(WriteTaxSection(GetTaxExportFilePath(data), WriteRealEstateTaxBasis(data)));
    const QString folder = GetExportFolder(books);
    xml.Append(WriteStatementSection(u"BalansR", folder + groupBalanceSheetFileName.toString()));
    xml.Append(WriteStatementSection(u"ResultatR", folder + groupIncomeStatementFileName.toString()));
    xml.Append(WriteStatementSection(u"ResultatRFunk", folder + groupFunctionStatementFileName.toString()));

    constexpr QStringView references = u"ArsRedovisningKopplingsRefNot";
    xml.Append(Format(u"<%s Enhet=\"%s\" XBRL=\"%s\">", references, UnitText(closing.amountUnit), u"Nej"));
    xml.Append(ExportNoteRows(data.GetReport(), data.statements));
    xml.Append(Format(u"</%s>", references));
    xml.Append(FilesSection(data, sieFile));
    xml.Append(u"</Export>");
    return xml.text;
}

XmlExportResult WriteXmlExport(CBokfData& data, XmlExportVariant variant, const QString& path, QString* writtenPath)
{
    const QString text = BuildXmlExport(data, variant);
    QString target = path.isEmpty() ? GetXmlExportFileName(data, variant) : path;
    const bool standalone = data.books.company.IsStandalone();
    if (standalone && !IsAutomationMode() && variant == XmlExportVariant::OtherPrograms) {
        target = ChooseFileToSave(u"Export till Kelvo Darove/Kelvo Rorezu/Kelvo Didiro", u"Exportfil (*.xml)|*.xml|Alla filer (*.*)|*.*",
                                  target, u"xml");
        if (target.isEmpty())
            return XmlExportResult::Cancelled;
    }
    if (target.isEmpty() || !WriteFileSafely(target, EncodeText(text))) {
        PMessageBoxWarning(u"Exporten misslyckades. Fil kunde ej skapas.");
        return XmlExportResult::Failed;
    }
    if (writtenPath)
        *writtenPath = target;
    if (!standalone && !IsAutomationMode() && variant == XmlExportVariant::OtherPrograms)
        PMessageBoxInfo(Format(u"XML-filen '%s' är klar för att skickas iväg/användas.", target));
    return XmlExportResult::Written;
}
