/*
 * Builds two XML texts from the closing's actions and, in a separate step, encodes them and writes
 * them to the export folder, so the texts can be had without touching the disk.
 */
#include "exchange/exports/ActionListsXml.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"

namespace {

// Has to stand first in both documents, since XML allows nothing before the declaration.
constexpr QStringView prolog = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";

// An empty list still gives its element, holding just the comment.
void WriteList(CPXMLWriter& xml, QStringView element, const ActionList& actions, const QString& comment)
{
    xml.BeginElement(element);
    xml.EndStartTag();
    for (const CAtgardPost& action : actions.Posts())
        WriteActionElement(xml, action);
    xml.WriteElement(u"Kommentar", comment);
    xml.EndElement(element);
}

bool WriteExportXml(const CBokfData& data, QStringView name, const QString& text)
{
    return WriteFileSafely(GetExportFolder(data.books) + name.toString(), EncodeText(text));
}

} // namespace

QString BuildAppendixActionsXml(const CBokfData& data)
{
    QString text = prolog.toString() + "<Bilagor>";
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // The kind is tested first, so a node of kind None is never asked for its block; a null
        // block adds nothing.
        if (const CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr)
            block->WriteXmlExport(text);
    }
    // Without contributing nodes the root is still written, as "<Bilagor></Bilagor>".
    return text + "</Bilagor>";
}

QString BuildActionListsXml(const CBokfData& data)
{
    CPXMLWriter xml;
    xml.Append(prolog);
    xml.Append(u"<Atgarder>");
    const CBaseBokfData& closing = data.books.closing;
    WriteList(xml, u"GenerellaAtgarder", data.books.generalActions, closing.actionsNote1);
    WriteList(xml, u"AtgarderArsredovisning", data.books.annualReportActions, closing.actionsNote2);
    xml.Append(u"</Atgarder>");
    return xml.text;
}

bool WriteAppendixActionsXml(const CBokfData& data)
{
    return WriteExportXml(data, appendixActionsFileName, BuildAppendixActionsXml(data));
}

bool WriteActionListsXml(const CBokfData& data)
{
    return WriteExportXml(data, actionListsFileName, BuildActionListsXml(data));
}
