// The help window: the contents or the hits of a search to the left, and a topic to the right.
#pragma once

#include "app/base/help/HelpLibrary.h"

#include <QDialog>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;

class HelpViewer : public QDialog {
public:
    explicit HelpViewer(HelpLibrary library);

    // Each brings the window to the front.
    void ShowContents();
    /// A context without a topic gives the contents.
    /// Where no topic is the context's, the page context's, and else the first.
    void ShowContext(int context, int pageContext = 0);
    void Search(const QString& words);

    /// Null when a search has found nothing.
    const HelpTopic* GetShownTopic() const { return shown; }

private:
    void FillList(const QString& words);
    void ShowTopic(const HelpTopic* topic);
    void FollowLink(const QUrl& link);
    void MarkSearchWords();
    void BringToFront();

    const HelpLibrary library;
    const HelpTopic* shown = nullptr;
    QLineEdit* searchField;
    QTreeWidget* list;
    QTextBrowser* browser;
};
