// A part of a dialog that can be folded away, by the user through its caption or by the program.
#pragma once

#include <QFrame>

class QToolButton;

class CPArea : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString title READ GetCaption WRITE SetCaption)
public:
    enum class Kind {
        Plain,    ///< No frame and no caption.
        Framed,   ///< The caption folds and unfolds it.
        QuickHelp ///< Open while the dialog shows its quick help.
    };

    explicit CPArea(Kind kind, QWidget* parent = nullptr);

    Kind GetKind() const { return kind; }
    /// The container of the area's controls.
    QWidget& Body() const { return *body; }
    QString GetCaption() const;
    void SetCaption(const QString& text);
    bool IsExpanded() const { return expanded; }
    void SetExpanded(bool expand);
    /// Two widgets that change places whenever the area folds. The placeholder is never seen.
    /// False when the area already had its two.
    bool SetAlternatives(QWidget& moving, QWidget& placeholder);
    /// The first of the area's controls that Tab reaches, when it is shown and enabled, gets the focus.
    void FocusFirstCtrl();

signals:
    void Toggled(bool expanded);

private:
    void ShowState();
    void ShowAlternative();

    Kind kind;
    QToolButton* caption;
    QWidget* body;
    QWidget* movingCtrl = nullptr;
    QWidget* placeholderCtrl = nullptr;
    bool movingIsUpper = false;
    bool expanded = true;
};
