// The front page of the "Start" group: the basic data, the chart and the templates, with a summary of the findings on the mapping
// and the templates.
#pragma once

#include "closing/ui/program/StartPageBase.h"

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

/// Two lines and whether there are more: the first two findings without their tabs, or "Inga varningar eller fel.".
struct FindingLines {
    QString first;
    QString second;
    bool more = false;
};
FindingLines SummarizeFindingLines(const QStringList& findings);
