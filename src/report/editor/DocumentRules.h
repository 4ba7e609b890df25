// What keeps a report whole when the user deletes a document, and, in a digital report, when the user edits one: the documents that
// it must keep, those that stay free, and the texts that change only through the row-text dialog. The editor window asks these.
#pragma once

#include "report/annual/model/RepVisitor.h"

#include <QSet>

class CBaseBokfData;
class CReportCtrl;
struct ClosingSettings;

/// The ids of the documents that a report holds, at every depth.
class CVisitorHasDocumnet : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rubric) override;
    bool HasDocument(const QString& id) const { return ids.contains(id); }

private:
    QSet<QString> ids;
};

/// Refuses, with a message, what a digital report must keep, and otherwise asks. True when the document may go.
bool ConfirmDocumentDeletion(CReportCtrl& report, const CReportRub& document);

enum class EditPart { Heading, Text, Cell };
enum class DigitalEdit { Allowed, Refused, RowTextDialog };

struct EditPlace {
    EditPart part = EditPart::Text;
    bool textHasElementName = false; ///< Of the shown text item.
    bool variableRows = false;       ///< The table's document lets rows be added.
    int column = -1;                 ///< Of the grid's current cell; -1 without one.
};

/// The digital report's rule for a change in the document; Allowed for every report that is not digital.
DigitalEdit GetDigitalEditRule(const ClosingSettings& closing, const CReportRub& document, const EditPlace& place);
/// Whether the row-text dialog shows the own text read-only. `level` is that of the selected node; none without one.
bool IsRowTextReadOnly(const QString& elementName, const CBaseBokfData& closing, std::optional<int> level);

/// Gives the editor window these rules, the row-text dialog that takes over a refused heading or first column, and the check of a
/// document's id against its heading.
void AddDigitalEditRules();
