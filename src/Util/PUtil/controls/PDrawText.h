// Reads, measures and draws text with inline markup, such as "{b:bold} and {PB7:a command}". See docs/controls.md for the codes.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>

class QPainter;
class QTextDocument;

/// An active stretch of a text.
struct CTextAction {
    enum class Kind { None = '0', Command = 'B', Help = 'H', Link = 'L' };

    Kind kind = Kind::None;
    QString target;
    QString hint = {}; ///< The help file of a help topic.
    QString text = {}; ///< A second line is the tooltip.
    bool underlineWhenHot = false;
    QFont font = {};
    QColor color = {};
    QRect rect = {};
};

enum class MarkupOption {
    NoActions = 1,   ///< Active stretches become ordinary text. For texts that may quote a file.
    NoPrefix = 2,    ///< '&' is an ordinary character.
    MarkSymbols = 4, ///< The symbol family's marks are red.
};
using MarkupOptions = QFlags<MarkupOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(MarkupOptions)

class CPDrawText {
public:
    /// A stretch in one style.
    struct Run {
        QString text;
        QFont font;
        QColor color;    ///< Invalid: the colour of the surroundings.
        int action = -1; ///< Its place in GetActions.
    };

    CPDrawText(QStringView markup, const QFont& font, MarkupOptions options = {});

    const QList<Run>& GetRuns() const { return runs; }
    const QList<CTextAction>& GetActions() const { return actions; }
    QString GetPlainText() const;
    /// An empty text takes the stretch away.
    void SetActionText(int action, const QString& text);
    /// The stretch takes the styles of the markup as well as its text.
    void SetActionMarkup(int action, QStringView markup);
    /// The stretch becomes grey, ordinary text.
    void DisableAction(int action);
    /// For a label. An active stretch is an anchor whose address is its place in GetActions.
    QString ToHtml() const;

    /// `format` holds Qt's alignment flags and Qt::TextWordWrap.
    QSize Measure(int width, int format = Qt::TextWordWrap) const;
    /// Draws with the painter's pen and answers the height used. `pieces` gets one record for each line of each active stretch.
    int DrawFormatted(QPainter& painter, QRect rect, int format = Qt::TextWordWrap, QList<CTextAction>* pieces = nullptr) const;

private:
    void Parse(QStringView markup, MarkupOptions options);
    void LayOut(QTextDocument& document, int width, int format) const;
    QList<CTextAction> PiecesOf(const QTextDocument& document, QPoint origin) const;

    QFont baseFont;
    QList<Run> runs;
    QList<CTextAction> actions;
};
