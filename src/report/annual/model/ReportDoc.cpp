/*
 * Keeps a report document's named fields and its own additions to the rubric tree. The field table
 * is a list searched linearly through IndexOf, which lookups, additions and updates share. The
 * document passes the data mark and the tracking on to that table, and chooses which of the shared
 * context's two file flags stands for its unsaved changes.
 */
#include "report/annual/model/ReportDoc.h"

QString CRepFieldTab::GetValue(QStringView key) const
{
    // An unknown key gives index -1, for which QList::value answers a default-constructed field,
    // so the result is an empty string.
    return fields.value(IndexOf(key)).value;
}

void CRepFieldTab::SetValue(const QString& key, const QString& value)
{
    if (const qsizetype index = IndexOf(key); index >= 0)
        fields[index].value = value;
    else
        fields.append({key, value});
    SetModified();
}

bool CRepFieldTab::RemoveKey(QStringView key)
{
    SetModified();
    return fields.removeIf([key](const CompanyField& field) { return field.label == key; }) > 0;
}

void CRepFieldTab::Clear()
{
    fields.clear();
    SetModified();
}

void CRepFieldTab::RefreshValues(const CBaseBokfData& closing, CompanySource source)
{
    // The numbers employed of the two years are sums, which cannot be entered and so are not found; the note prints them all the same.
    const auto indexOf = [&](const QString& label) {
        for (const int computed : {CKHAppData::Employees, CKHAppData::EmployeesPreviousYear})
            if (const std::optional<CompanyField> field = closing.GetCompanyField(computed, source); field && field->label == label)
                return int(computed);
        return CKHAppData::FindCompanyField(label);
    };
    // Keys that name no company field keep the value they have. Nothing is marked modified here.
    for (CompanyField& field : fields)
        if (const int index = indexOf(field.label); index >= 0)
            field.value = closing.GetCompanyFieldValue(index, source);
}

qsizetype CRepFieldTab::IndexOf(QStringView key) const
{
    const auto found = std::ranges::find(fields, key, [](const CompanyField& field) { return QStringView(field.label); });
    return found == fields.end() ? -1 : found - fields.begin();
}

void CReportDoc::MarkAsData()
{
    // The base call reaches the rubrics only; the field table is a member of its own and has to be
    // marked separately.
    RubricParent::MarkAsData();
    fieldTable.SetDataElement();
}

void CReportDoc::TrackIn(ReportContext& tracking)
{
    RubricParent::TrackIn(tracking);
    fieldTable.TrackIn(tracking);
}

QSet<QString> CReportDoc::CollectFollowingDocIds(QStringView docId, Among among) const
{
    const RubricParent* parent = this;
    if (among == Among::Notes) {
        const auto documents = Rubrics();
        const auto notes = std::ranges::find_if(documents, [](const CReportRub& rubric) { return SameId(rubric.docId, u"S1000"); });
        if (notes == documents.end())
            return {};
        parent = &*notes;
    }

    QSet<QString> following;
    bool passed = false;
    for (const CReportRub& rubric : parent->Rubrics()) {
        if (passed && !rubric.docId.isEmpty())
            following.insert(rubric.docId);
        // Set after the test, so the given id is not counted as following itself. With ids A, B,
        // C, asking for A gives B and C; an id that is not found gives an empty set.
        passed = passed || SameId(rubric.docId, docId);
    }
    return following;
}

bool& CReportDoc::FileModifiedFlag() const
{
    // The flag lies in the shared context, so every document with the same context and the same
    // data mark reads and clears the same one.
    return IsDataElement() ? GetContext().dataFileModified : GetContext().templateFileModified;
}
