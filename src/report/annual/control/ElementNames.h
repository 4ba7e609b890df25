// Whether a rubric's element name and heading belong together in the current annual report template. The editor marks a rubric
// whose element name is wrong, and the digital submission lists it. The map between the two is built from the template once, and
// again only when the rule set switches between K2 and another.
#pragma once

#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CReportCtrl;
struct ClosingSettings;

struct ElementNameMap {
    bool builtForK2 = false;
    bool builtForDigitalTemplates = false;  // the ordinary and the digital templates name their documents apart
    QHash<QString, QString> headingsByName; // by the folded name
    QHash<QString, QString> namesByHeading; // by the folded heading
};

class CVisitorCollectElementNameAndRubrik : public CRepVisitorAllData {
public:
    CVisitorCollectElementNameAndRubrik(ElementNameMap& names, const ClosingSettings& closing) : map(names), closing(closing) {}
    void VisitRub(CReportRub& rubric) override;

private:
    ElementNameMap& map;
    const ClosingSettings& closing;
};

bool IsElementNameExempt(const QString& elementName, const ClosingSettings& closing);
/// True when the pair was stored both ways; an exempt name stores nothing and answers true.
bool AddElementName(ElementNameMap& map, const QString& elementName, const QString& heading, const ClosingSettings& closing);
/// Every pair matches while the report is not submitted digitally, or without a template.
bool ElementNameMatchesHeading(CReportCtrl& report, const QString& elementName, const QString& heading);
