#pragma once

// A rubric: a document, chapter or note of the annual report, with its alternatives and its sub-rubrics.

#include "closing/model/Status.h"
#include "report/annual/model/RepNotDef.h"
#include "report/annual/model/ReportAlt.h"

#include <QSet>

class CReportRub;

// What a document and a rubric have in common: the rubrics directly below it. Every change marks it modified.
class RubricParent : public CReportItem {
public:
    ~RubricParent() override;

    ReportContext& GetContext() const { return *context; }
    // These two reach every rubric below.
    virtual void MarkAsData();
    void TrackIn(ReportContext& tracking) override;
    void EnableTracking() { TrackIn(*context); }

    auto Rubrics() const { return rubrics.All(); }
    int GetRubricCount() const { return rubrics.Count(); }
    bool IsValidRubricIndex(int index) const { return rubrics.IsValidIndex(index); }
    // Lookups answer null or -1 when there is none.
    CReportRub* GetRubricAt(int index) const { return rubrics.At(index); }
    int IndexOfRubric(const CReportRub& rubric) const;
    int IndexOfRubricByName(QStringView wanted) const;
    CReportRub* FindRubricByName(QStringView wanted) const { return rubrics.At(IndexOfRubricByName(wanted)); }
    int FindRubricByDocIdSet(const QSet<QString>& docIds) const;

    // The rubrics at every depth, each before its sub-rubrics. Unlike a visitor, these choose no alternatives.
    std::vector<CReportRub*> GetAllRubrics() const;
    CReportRub* FindRubricByDocId(QStringView wanted) const;
    RubricParent* FindParentOf(const CReportRub& rubric);

    // The rubric may come from another controller; it takes over this one's context and tracking. An index out of range means the end.
    CReportRub& InsertRubric(int index, std::unique_ptr<CReportRub> rubric);
    CReportRub& AddRubric(std::unique_ptr<CReportRub> rubric);
    std::unique_ptr<CReportRub> DetachRubricAt(int index);
    bool DeleteRubricAt(int index);
    bool DeleteRubric(const CReportRub& rubric) { return DeleteRubricAt(IndexOfRubric(rubric)); }
    // One place; or past a target that is its neighbour; or up to a target further away. False for an unknown name.
    bool MoveRubricDown(QStringView rubricName, QStringView target = {});
    bool MoveRubricUp(QStringView rubricName, QStringView target = {});

protected:
    RubricParent(ReportContext& shared, const QString& itemName);
    // Without the rubrics.
    RubricParent(const RubricParent& other);

private:
    bool MoveRubric(QStringView rubricName, QStringView target, int step);

    ReportContext* context;
    OwnedList<CReportRub> rubrics;
};

enum class SubRubrics { Without, With };

class CReportRub : public RubricParent, public RubricAttributes {
public:
    enum class Title { Plain, Numbered };

    CReportRub(ReportContext& shared, const QString& rubricName, const RubricAttributes& attributes = {});
    // The status is not copied. With `only`, that one is the only sub-rubric to be copied.
    CReportRub(const CReportRub& source, SubRubrics subRubrics, const CReportRub* only = nullptr);

    CStatus status;
    int noteNumber = 0;      // given by CRepNotMan
    bool emptyTable = false; ///< The alternative last chosen by the user has a table without any text; no file holds it.
    CRepNotDef noteDef{*this};

    void TrackIn(ReportContext& tracking) override;

    QString GetHeadingText() const { return JoinBilingualText(heading); }
    void SetHeadingText(const QString& bilingualText);
    void SetTypography(const RepStyle& newStyle);
    // The sub-rubrics follow, since a file tells the nesting by the levels alone.
    void SetLevel(int newLevel);
    QString GetTitle(Title form) const;
    // "Not 3  Title".
    QString GetNoteHeading(const QString& title, Language language) const;
    bool IsContentsRubric() const;
    bool IsAutomaticContents();
    bool StartsPageNumbering() const { return startPageNumbering == true; }
    bool ShowsPageHeader() const { return showPageHeader == true; }

    // The alternatives that the template offers. They are not saved, so changing the list marks nothing.
    auto Alternatives() const { return alternatives.All(); }
    int GetAltCount() const { return alternatives.Count(); }
    CReportAlt* GetAlternative(int index) const { return alternatives.At(index); }
    // Among those of the closing's rule set.
    CReportAlt* FindAlternative(QStringView altName) const;
    CReportAlt& AddAlternative(std::unique_ptr<CReportAlt> alt) { return alternatives.Append(std::move(alt)); }
    CReportAlt& InsertAlternative(int index, std::unique_ptr<CReportAlt> alt) { return alternatives.Insert(index, std::move(alt)); }
    bool DeleteAlternativeAt(int index) { return alternatives.Detach(index) != nullptr; }
    bool DeleteAlternativeByName(QStringView altName);
    bool HasXbrlAlternative() const;
    bool HasK2Alternative() const;
    bool HasK3Alternative() const;
    // These two are false without alternatives.
    bool IsXbrlOnly() const;
    bool IsRuleSetOnly() const;

    // The alternative in use. The first call copies the default one, which changes the rubric. Null when none qualifies.
    CReportAlt* GetCurrentAlt();
    // The same without choosing one.
    CReportAlt* PeekCurrentAlt() const { return currentAlt.get(); }
    bool HasCurrentAlt() const { return currentAlt != nullptr; }
    bool IsCurrentAltModified() const { return currentAlt && currentAlt->IsModified(); }
    void MarkCurrentAltModified();
    int GetDefaultAltIndex() const;
    // An edited alternative that is replaced becomes the inactive one.
    CReportAlt& SetCurrentAlt(std::unique_ptr<CReportAlt> alt);
    bool SelectAlternative(int index);
    bool SelectAlternativeByName(QStringView altName);

    CReportAlt* GetInactiveAlt() const { return inactiveAlt.get(); }
    bool HasInactiveAlt() const { return inactiveAlt != nullptr; }
    // Stores a copy, and answers it.
    CReportAlt& SetInactiveAlt(const CReportAlt& alt);
    void RestoreInactiveAlt();
    void DropInactiveAlt() { inactiveAlt.reset(); }

private:
    void InstallCurrentAlt(std::unique_ptr<CReportAlt> alt);

    OwnedList<CReportAlt> alternatives;
    std::unique_ptr<CReportAlt> currentAlt;
    std::unique_ptr<CReportAlt> inactiveAlt;
};

/// The name of the contents of annual accounts; reports saved before the name was corrected keep "Innehållsförteckning årsvallkor".
bool IsAnnualAccountsContentsName(QStringView name);
