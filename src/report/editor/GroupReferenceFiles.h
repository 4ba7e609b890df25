// The row lists of the group consolidation program, from which a report table's rows or cells get their link references: the
// program's own group template ("KoncernMall.xml", or "KoncernMallK3.xml" for K3) with documents, alternatives and rows, or a template
// file that the consolidation program exported, with documents on levels and their rows. The files are only read here.
#pragma once

#include <QList>
#include <QString>

struct CRubrikRadInfo {
    int UnikID = 0;
    QString RadNamn;
    int Pos = 0; ///< The first alternative (own template) or the first row (exported file).
    int Level = 0;
    QString DocID;
};

struct CAlternativRadInfo {
    QString Namn;
    int firstRow = 0;
    bool isDefault = false;
};

struct CNotRadInfo {
    int UnikID = 0;
    QString RadNamn;
    QString KopplingsRef;
};

enum class GroupFileFormat { OwnTemplate, ExportedTemplate };

struct GroupRowLists {
    QList<CRubrikRadInfo> documents;
    QList<CAlternativRadInfo> alternatives; ///< Only of the own template.
    QList<CNotRadInfo> rows;

    /// The alternatives of a document of the own template, as [first, end).
    std::pair<int, int> AlternativesOf(int document) const;
    /// The rows of an alternative of the own template.
    std::pair<int, int> RowsOfAlternative(int alternative) const;
    /// The rows of a document of an exported file, with those of the documents nested below it.
    std::pair<int, int> RowsOfDocument(int document) const;
};

/// The program's template of that name, in the user's folder or the shipped one.
QString GetTemplateFilePath(QStringView name);
/// "KoncernMallK3.xml" for a K3 closing, else "KoncernMall.xml".
QString GetGroupTemplateName(bool k3);

/// Each fails with its message to the user, and leaves what the lists held when the structure is wrong.
bool ParseGroupTemplate(const QString& text, GroupRowLists& lists);
bool ParseGroupExport(const QString& text, GroupRowLists& lists);
/// Reads the file as Windows-1252 and parses it; a missing file is told.
bool ReadFileText(const QString& path, GroupFileFormat format, GroupRowLists& lists);

/// The few pairs of a report document's id and a group document's id that stand for the same document.
bool EquivalentDocIds(QStringView pendingDocId, QStringView groupDocId);
/// Whether the group document stands for the report document with that title and pending document id.
bool DocumentMatches(const CRubrikRadInfo& document, const QString& title, const QString& pendingDocId);
