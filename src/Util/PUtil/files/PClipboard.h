#pragma once

// Text on the clipboard. In a process without windows there is none: writing answers false and reading the empty text.

#include <QByteArray>
#include <QString>

#include <optional>

class CPClipboard {
public:
    enum class AtEnd { Keep, Empty };
    enum class OldText { Keep, Replace };

    explicit CPClipboard(AtEnd atEnd = AtEnd::Keep) : atEnd(atEnd) {}
    ~CPClipboard();
    Q_DISABLE_COPY_MOVE(CPClipboard)

    bool Empty();
    bool SetText(QStringView text);
    // Windows-1252 bytes as text; false for none.
    bool SetData(QByteArrayView bytes);
    // The separator is left out when there is no old text.
    bool AppendText(QStringView text, QStringView separator, OldText oldText = OldText::Keep);

    QString GetText() const;
    // Nothing when the clipboard does not hold that media type.
    std::optional<QByteArray> GetData(const QString& mimeType) const;

private:
    AtEnd atEnd;
};
