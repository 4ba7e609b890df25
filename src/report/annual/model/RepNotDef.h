#pragma once

// The statement rows that a note explains. The row ids are what counts; the two texts are ways to write them.

#include <QList>
#include <QString>

#include <optional>

class CReportRub;

// The rows of the statements, as far as notes refer to them by name.
class INoteRows {
public:
    virtual ~INoteRows() = default;
    // In the balance sheet, or else in the income statement.
    virtual std::optional<int> FindRowByName(const QString& name) const = 0;
    virtual QString GetRowNameById(int id) const = 0;
    // A row of the income statement by function.
    virtual bool IsFunctionRow(int id) const = 0;
};

// The id of a decimal number, of "@" and the id of a row by function, or of a row name that begins with "@". `rows` may be null.
std::optional<int> NoteRowNameToId(const QString& text, const INoteRows* rows);
// A text that NoteRowNameToId reads back as the id.
QString NoteRowIdToName(int id, const INoteRows* rows);

class CRepNotDef {
public:
    explicit CRepNotDef(CReportRub& rubric) : owner(rubric) {}
    Q_DISABLE_COPY_MOVE(CRepNotDef)

    const QList<int>& GetRowIds() const { return rowIds; }
    bool HasReference(int id) const { return rowIds.contains(id); }
    // Comma-separated names, which templates and exports hold.
    QString GetReferenceText() const;
    // Comma-separated ids, which a closing's own file holds.
    QString GetIdText() const;

    // Each of these marks the rubric modified. An empty field ends a list, and a field that names no row is passed over.
    void SetRowIds(const QList<int>& ids);
    void SetReferenceText(const QString& text);
    void SetIdText(const QString& text);
    // False when the row was already there, or was not there.
    bool AddReference(int id);
    bool RemoveReference(int id);

    void Clear() { rowIds.clear(); }

private:
    CReportRub& owner;
    QList<int> rowIds;
};
