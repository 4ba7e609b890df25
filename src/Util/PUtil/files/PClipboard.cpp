#include "Util/PUtil/files/PClipboard.h"

#include "Util/Platform/CodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

CPClipboard::~CPClipboard()
{
    if (atEnd == AtEnd::Empty)
        Empty();
}

bool CPClipboard::Empty()
{
    if (!Clipboard())
        return false;
    Clipboard()->clear();
    return true;
}

bool CPClipboard::SetText(QStringView text)
{
    if (!Clipboard())
        return false;
    Clipboard()->setText(text.toString());
    return true;
}

bool CPClipboard::SetData(QByteArrayView bytes)
{
    return !bytes.isEmpty() && SetText(DecodeText(bytes).section(QChar(), 0, 0));
}

bool CPClipboard::AppendText(QStringView text, QStringView separator, OldText oldText)
{
    QString all = oldText == OldText::Keep ? GetText() : QString();
    if (!all.isEmpty())
        all += separator;
    return SetText(all.append(text));
}

QString CPClipboard::GetText() const
{
    return Clipboard() ? Clipboard()->text() : QString();
}

std::optional<QByteArray> CPClipboard::GetData(const QString& mimeType) const
{
    const QMimeData* data = Clipboard() ? Clipboard()->mimeData() : nullptr;
    if (!data || !data->hasFormat(mimeType))
        return std::nullopt;
    return data->data(mimeType);
}
