// The help pages that come with the program: one Markdown file for each topic, which names its own place and contexts (docs/help.md).
#pragma once

#include <QList>
#include <QString>

struct HelpTopic {
    QString fileName;
    QString section;
    int order = 0;
    QList<int> contexts;
    QString title;
    QString text; ///< Begins with the title.
};

class HelpLibrary {
public:
    explicit HelpLibrary(const QString& folder);

    /// In the order of the contents.
    const QList<HelpTopic>& GetTopics() const { return topics; }
    // Null when there is none.
    const HelpTopic* FindByContext(int context) const;
    const HelpTopic* FindByFileName(const QString& fileName) const;
    /// The topics that hold every word, those with all in their title first.
    QList<const HelpTopic*> Search(const QString& words) const;

private:
    QList<HelpTopic> topics;
};
