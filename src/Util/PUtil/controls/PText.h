// Static texts: the label that understands markup and links, the one that shortens itself, and the one that is a link as a whole.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PDrawText.h"

#include <QMap>

#include <array>
#include <optional>

/// Every text item of the layout builder is one. A text without markup is shown as it stands.
class CPText : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SetText)
public:
    explicit CPText(const QString& text = {}, MarkupOptions options = {}, QWidget* parent = nullptr);

    /// A leading "#INFO" or "#SUBINFO" tints the background; "#NCINFO" is only removed.
    void SetText(const QString& text);
    QString GetText() const { return markup; }
    const QList<CTextAction>& GetActions() const { return actions; }
    // Links are counted from 0; one that the text lacks is passed over.
    QString GetLinkText(int link = 0) const;
    void SetLinkText(QStringView text, int link = 0);
    void EnableLink(int link, bool enable);
    void ShowLink(int link, bool show);
    QSize MeasureText() const;
    void MakeInfoBox();

    /// A plain text is measured once for both hints, and again only when what they depend on changes. QLabel lays a text out for each
    /// of three widths, also where the widths come to the same, and again after every change, also one that moves nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The height of the last widths asked for, kept while nothing that the height depends on changes; a plain wrapped text answers
    /// from them also a width between its widest line and a width that it was measured at.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What QLabel's measures of its text depend on. QLabel lays its text out afresh at each question (a rich text twice), and a
    // layout asks for the same width many times over as it settles.
    struct MeasureInputs {
        QString text;
        QFont font;
        QMargins contents;
        QSize minimum;
        int maximumWidth = 0;
        int frame = 0;
        int margin = 0;
        int indent = 0;
        int alignment = 0;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpi = 0;
        bool wordWrap = false;
        bool buddy = false;
        bool pixmap = false;
        bool operator==(const MeasureInputs&) const = default;
    };
    MeasureInputs CurrentMeasureInputs() const;
    struct Hints {
        QSize size;
        QSize least;
    };
    /// Empty where QLabel's own hints apply: a text with markup, an empty one, a picture, or one with an '&', which a buddy would
    /// make a shortcut.
    std::optional<Hints> PlainHints() const;
    /// The width that the text's lines take, with what stands beside them, is set in reach.
    QSize PlainSizeForWidth(int width, const MeasureInputs& inputs, int* reach = nullptr) const;
    bool IsPlainWrapped() const;
    struct KeptHeight;
    void FollowHeightInputs(MeasureInputs inputs) const;
    void Keep(const KeptHeight& height) const;
    /// Measures at the width and keeps what the measure answers.
    QSize MeasurePlainWrapped(int width) const;

    struct LinkState {
        std::optional<QString> text;
        bool markup = false; // the text brings its own styles
        bool enabled = true;
        bool shown = true;
    };
    void Render();
    CPDrawText Formatted() const;

    QString markup;
    MarkupOptions options;
    QList<CTextAction> actions;
    QMap<int, LinkState> links;
    mutable std::optional<MeasureInputs> hintInputs;
    mutable Hints hints;
    struct KeptHeight {
        int width = 0;
        int height = 0;
        // A plain wrapped text breaks the same at every width from its reach, its widest line, to the room that it was laid out in.
        int room = -1;
        int reach = 0;
        bool kept = false;
    };
    // Room for the widths of a page in its window maximised and restored, each with and without a scroll bar, and at its hint: the
    // window gives way to another that is maximised over it, and comes back.
    static constexpr int keptHeights = 8;
    mutable MeasureInputs heightInputs;
    mutable std::array<KeptHeight, keptHeights> heights{};
    mutable int nextHeight = 0;
};

/// One line that ends in " ..." when it does not fit.
class CPStaticDots : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SetText)
public:
    explicit CPStaticDots(const QString& text = {}, QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString GetText() const { return fullText; }
    /// Makes the line no wider than its whole text, so that what follows it in a row stands right after the text.
    void KeepToTextWidth();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Shorten();
    int WidthFor(const QString& shown) const;

    QString fullText;
    bool keptToText = false;
};

/// Opens a web address or a document, and turns purple once it has.
class CStaticLink : public QLabel {
    Q_OBJECT
public:
    /// Without a target the text itself is opened.
    explicit CStaticLink(const QString& text, QString target = {}, QWidget* parent = nullptr);
    void SetTarget(const QString& newTarget) { target = newTarget; }
    bool OpenLink();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString target;
};

namespace ui {

WidgetItem<CPStaticDots> Dots(int id, QStringView text = {});
/// A line of dots that takes no spare room: no wider than its text where the row has room, shortened where it has not.
WidgetItem<CPStaticDots> TextDots(int id, QStringView text = {});
WidgetItem<CStaticLink> Link(QStringView text, QStringView target = {});

} // namespace ui
