#pragma once

// An alternative: one wording of a rubric, made of body texts and tables.

#include "report/annual/model/Attributes.h"
#include "report/annual/model/ReportElement.h"

class CRepTabell;
class CRepText;

class CRepAltItem : public CReportElement {
public:
    // Exactly one of them is not null.
    virtual CRepTabell* AsTable() { return nullptr; }
    virtual CRepText* AsText() { return nullptr; }
    bool IsTable() { return AsTable() != nullptr; }

    virtual std::unique_ptr<CRepAltItem> Clone() const = 0;
    // Whether the other is of the same kind and has the same wording.
    virtual bool Equals(const CRepAltItem& other) const = 0;
};

class CRepText : public CRepAltItem, public TextAttributes {
public:
    explicit CRepText(const TextAttributes& attributes = {}) : TextAttributes(attributes) {}

    CRepText* AsText() override { return this; }
    std::unique_ptr<CRepAltItem> Clone() const override { return std::make_unique<CRepText>(*this); }
    // Surrounding white space and the element name do not count; the style does.
    bool Equals(const CRepAltItem& other) const override;

    QString GetBodyText() const { return JoinBilingualText(text); }
    void SetText(const QString& newText, Language language);
    // An edited or imported Swedish text; one final CR LF is dropped. The English text stays.
    void SetSwedishText(const QString& newText);
    // "Svenska^^English" into both texts.
    void SetBilingualText(const QString& bilingualText);
    void SetTypography(const RepStyle& newStyle);
};

class CReportAlt : public CReportItem, public AltAttributes {
public:
    explicit CReportAlt(const QString& altName, const AltAttributes& attributes = {}) : CReportItem(altName), AltAttributes(attributes) {}
    CReportAlt(const CReportAlt& other);

    void TrackIn(ReportContext& context) override;
    // Also when an item is; the alternative then calls its own SetModified.
    bool IsModified() override;
    bool Equals(const CReportAlt& other) const;
    bool IsK2PartnershipAlternative() const { return kind == AltKind::K2 && IsPartnershipAlternative(); }
    bool IsPartnershipAlternative() const { return companyType == CompanyType::Partnership; }

    auto Items() const { return items.All(); }
    int GetItemCount() const { return items.Count(); }
    // Null outside the list, and for an item of the other kind.
    CRepAltItem* GetItem(int index) const { return items.At(index); }
    CRepText* GetText(int index) const;
    CRepTabell* GetTable(int index) const;
    bool IsTextItem(int index) const { return GetText(index) != nullptr; }
    bool IsTableItem(int index) const { return GetTable(index) != nullptr; }

    CRepText& AppendText(std::unique_ptr<CRepText> text);
    CRepTabell& AppendTable(std::unique_ptr<CRepTabell> table);
    // An index outside the list means its end.
    CRepText& InsertText(int index, std::unique_ptr<CRepText> text);
    CRepTabell& InsertTable(int index, std::unique_ptr<CRepTabell> table);
    CRepText& InsertNewText(int index);
    CRepTabell& InsertNewTable(int index);
    bool DeleteItemAt(int index);
    // Null unless the first item is of that kind.
    std::unique_ptr<CRepText> DetachFirstText();
    std::unique_ptr<CRepTabell> DetachFirstTable();

private:
    CRepAltItem& InsertItem(int index, std::unique_ptr<CRepAltItem> item);

    OwnedList<CRepAltItem> items;
};
