#include "Util/PUtil/controls/UserInterface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QString TextOf(QWidget& field)
{
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        return line->text();
    if (auto* text = qobject_cast<QTextEdit*>(&field))
        return text->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&field))
        return plain->toPlainText();
    return qobject_cast<QComboBox*>(&field)->currentText();
}

} // namespace

// The keys are those with which an X11 desktop cuts the line (run with -platform xcb). In the fields of dialogs that are plain Qt
// ones, a search box, a combo box that takes text, a text box, they take neither the text nor the clipboard, and a window's
// command on the key runs, as "Understruken" on Ctrl+U in the annual report's editor, while a disabled one, as "Välj konto..."
// on Ctrl+K on a page without accounts, leaves the field as it was.
TEST(TextKeys, KeysThatCutTheLineTakeNeitherTheTextNorTheClipboard)
{
    SetUpUserInterface();
    const auto combo = [] {
        auto* box = new QComboBox;
        box->setEditable(true);
        return static_cast<QWidget*>(box);
    };
    const std::function<QWidget*()> fields[] = {[] { return new QLineEdit; }, [] { return new QPlainTextEdit; },
                                                [] { return new QTextEdit; }, combo};
    for (const auto& make : fields) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* field = make();
        layout->addWidget(field);
        int underlined = 0;
        auto* underline = new QAction(&window);
        underline->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
        window.addAction(underline);
        QObject::connect(underline, &QAction::triggered, [&] { ++underlined; });
        auto* chooseAccount = new QAction(&window);
        chooseAccount->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        chooseAccount->setEnabled(false);
        window.addAction(chooseAccount);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QWidget* typed = QApplication::focusWidget();
        SCOPED_TRACE(typed->metaObject()->className());
        QTest::keyClicks(typed, QStringLiteral("Årets resultat"));
        QTest::keyClick(typed, Qt::Key_Home);
        QGuiApplication::clipboard()->setText("kopierat");
        // Through the window, as the desktop delivers the key, so that the window's shortcuts see it first.
        QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(TextOf(*field), "Årets resultat");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kopierat");
        EXPECT_EQ(underlined, 1);
    }
}
