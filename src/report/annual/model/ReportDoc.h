#pragma once

// A whole annual report: a template, or a closing's own report (the data document).

#include "closing/model/BaseBokfData.h"
#include "report/annual/model/ReportRub.h"

// The report's own named values, in order of entry. Keys are compared exactly.
class CRepFieldTab : public CReportElement {
public:
    const QList<CompanyField>& Fields() const { return fields; }
    QString GetValue(QStringView key) const;
    bool HasKey(QStringView key) const { return IndexOf(key) >= 0; }
    void SetValue(const QString& key, const QString& value);
    bool RemoveKey(QStringView key);
    void Clear();
    // Every key that names a company field takes that field's value.
    void RefreshValues(const CBaseBokfData& closing, CompanySource source);

private:
    qsizetype IndexOf(QStringView key) const;

    QList<CompanyField> fields;
};

class CReportDoc : public RubricParent {
public:
    enum class Among { Documents, Notes };

    CReportDoc(ReportContext& shared, const QString& docName) : RubricParent(shared, docName) {}
    // The texts and the fields, but no rubrics.
    CReportDoc(const CReportDoc& other) = default;

    QString formatVersion;
    QString customerNumber;
    QString closingName;
    QString pageFooter;
    QString pageHeading;
    QString contentsHeadingLeft;
    QString contentsHeadingRight;
    CRepFieldTab fieldTable;

    void MarkAsData() override;
    void TrackIn(ReportContext& tracking) override;

    // Whether the file of this document has unsaved changes.
    bool IsFileModified() const { return FileModifiedFlag(); }
    void ClearFileModified() { FileModifiedFlag() = false; }
    void MarkFileModified() { FileModifiedFlag() = true; }

    // The ids that come after the given one: at the top level, or directly below the notes' document "S1000".
    QSet<QString> CollectFollowingDocIds(QStringView docId, Among among) const;

private:
    bool& FileModifiedFlag() const;
};
