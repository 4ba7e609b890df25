// The front pages of the "Start" and the "Vallkor" groups: a link to each page of the group with a few words on it, and a summary of
// the group's state. They are refreshed each time their view becomes the active one.
#pragma once

#include "app/base/dialogs/BaseDialog2.h"

struct EventStamps;

struct FrontPageLink {
    int id;
    QString text;        ///< The link's caption, in the markup of the headings.
    QString explanation; ///< What the page is for.
    int pageId;
};

/// What the two pages share: the heading, the links and the picture of the group.
class CStartPageBase : public CBaseDialog2 {
public:
    /// The links, in the order in which they stand.
    virtual QList<FrontPageLink> GetLinks() const = 0;
    /// Without an open closing, the user is told so and nothing is opened. A page may follow links of its own.
    virtual void FollowLink(int id);
    void OpenPage(int pageId);

    void OnPageActivated() override { RefreshData(); }
    void OnInitDialog() override { RefreshData(); }

protected:
    ui::Item LinkItem(const FrontPageLink& link) const;
    ui::Item Heading(QStringView group, QStringView picture) const;
};

/// Page 11001, the first of the "Start" group.
class CGrundStartSidaDlg : public CStartPageBase {
public:
    enum Control {
        Title = 1411,
        BasicData = 8023,
        ReportBasicData = 1008,
        Accounts = 1691,
        MappingCheck = 2740,
        MappingLine1 = 8082,
        MappingLine2 = 8083,
        MappingMore = 8084,
        Templates = 2847,
        TemplateCheck = 2741,
        TemplateLine1 = 8085,
        TemplateLine2 = 8086,
        TemplateMore = 8087,
        GroupPicture = 2738,
    };

    QList<FrontPageLink> GetLinks() const override;
    void RefreshData() override;

protected:
    void Build() override;

private:
    ui::Item Summary(int checkId, int firstLine) const;
    void ShowSummary(int firstLine, const QStringList& findings);
};

/// Page 12001, the first of the "Vallkor" group.
class CVallkorStartSidaDlg : public CStartPageBase {
public:
    enum Control {
        Title = 1411,
        Appendices = 1764,
        GeneralActions = 8073,
        Transactions = 8095,
        ExportStatus = 1138,
        AccountSummary = 1691,
        GroupPicture = 2738,
    };

    QList<FrontPageLink> GetLinks() const override;
    void RefreshData() override;

protected:
    void Build() override;
};

/// The line of the "Vallkor" front page on the last export of the closing transactions.
QString TransactionExportStatus(const EventStamps& stamps);
/// Two lines and whether there are more: the first two findings without their tabs, or "Inga varningar eller fel.".
struct FindingLines {
    QString first;
    QString second;
    bool more = false;
};
FindingLines SummarizeFindingLines(const QStringList& findings);
