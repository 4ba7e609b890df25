#pragma once

// The base of every element of an annual report, and the tracking of changes.

#include <QString>

#include <memory>
#include <ranges>
#include <vector>

class Books;
class INoteRows;

// What the documents of one controller share.
struct ReportContext {
    Books& books;
    const INoteRows* noteRows = nullptr; // without it, notes know their rows by id alone
    bool dataFileModified = false;
    bool templateFileModified = false;
};

// A list of owned elements, with the index checks that all of them need.
template <class T>
class OwnedList {
public:
    auto All() const
    {
        return elements | std::views::transform([](const auto& element) -> T& { return *element; });
    }
    int Count() const { return int(elements.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    // Null outside the list.
    T* At(int index) const { return IsValidIndex(index) ? elements[size_t(index)].get() : nullptr; }
    // -1 when none fits.
    int IndexWhere(const auto& fits) const
    {
        for (int index = 0; index < Count(); ++index)
            if (fits(*At(index)))
                return index;
        return -1;
    }
    // An index outside the list means its end.
    T& Insert(int index, std::unique_ptr<T> element)
    {
        return **elements.insert(IsValidIndex(index) ? elements.begin() + index : elements.end(), std::move(element));
    }
    T& Append(std::unique_ptr<T> element) { return *elements.emplace_back(std::move(element)); }
    // Null outside the list.
    std::unique_ptr<T> Detach(int index)
    {
        if (!IsValidIndex(index))
            return nullptr;
        std::unique_ptr<T> element = std::move(elements[size_t(index)]);
        elements.erase(elements.begin() + index);
        return element;
    }
    void Clear() { elements.clear(); }

private:
    std::vector<std::unique_ptr<T>> elements;
};

class CReportElement {
public:
    CReportElement() = default;
    // A copy does not track.
    CReportElement(const CReportElement& other) : dataElement(other.dataElement), modified(other.modified) {}
    CReportElement& operator=(const CReportElement&) = delete;
    virtual ~CReportElement() = default;

    // Whether it belongs to a closing's own report, as opposed to a template.
    bool IsDataElement() const { return dataElement; }
    void SetDataElement(bool isData = true) { dataElement = isData; }
    void ClearDataElement() { dataElement = false; }

    // From now on changes are reported to the context; also those of the parts that the user edits.
    virtual void TrackIn(ReportContext& context) { tracker = &context; }
    bool IsTracking() const { return tracker != nullptr; }

    // The mark is never cleared.
    virtual bool IsModified() { return modified; }
    // These two do nothing until the element tracks. SetModified also tells that the file must be saved.
    void SetModified();
    void MarkModified();
    // For an element that a file records as edited.
    void RestoreModifiedMark() { modified = true; }

protected:
    // Gives a new part the data mark and the tracking of this element.
    void PassMarksTo(CReportElement& part) const;

private:
    ReportContext* tracker = nullptr;
    bool dataElement = false;
    bool modified = false;
};

// A document, a rubric or an alternative.
class CReportItem : public CReportElement {
public:
    explicit CReportItem(QString itemName) : name(std::move(itemName)) {}

    QString name; // rubrics and alternatives are matched with the template by it
    QString helpText;
    QString defaultCondition; // see CBaseBokfData::MatchesReportCondition
    bool hasDefault = false;

    // The name, followed by '*' when the item is modified.
    QString GetDisplayName();
    bool IsNamed(QStringView wanted) const { return !name.isEmpty() && name == wanted; }
};

// Document ids, element names and markers are compared without regard to case.
inline bool SameId(QStringView first, QStringView second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}
bool IsOneOfIds(QStringView id, std::initializer_list<QStringView> ids);
