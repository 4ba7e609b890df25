// The explanatory texts of dialogs. A ui::Info item names a key; the texts lie under resources/infotexts.
// CPDialog2 fills them after OnInitDialog; call LayoutInfoTexts again when a key or a field has changed.
#pragma once

#include <QList>
#include <QString>

#include <optional>

class CPDialog2;
class QWidget;

/// The area that holds a dialog's info texts, where it has one.
constexpr int InfoAreaId = 9582;

/// The shipped texts: a line "[key]", then the text up to the next '['.
const QString& InfoTextSource();
/// Without its option line. Nothing when the source lacks the key.
std::optional<QString> FindInfoSection(QStringView source, QStringView key);
QString ExpandInfoFields(const CPDialog2& dialog, QStringView text);

void SetInfoKey(QWidget& label, QStringView key);
QString InfoKeyOf(const QWidget& label);

/// The info texts of the dialog that their section does not hide.
QList<int> CollectInfoCtrls(const CPDialog2& dialog);
/// These two also serve the pages of the dialog.
void LayoutInfoTexts(CPDialog2& dialog, QStringView source = InfoTextSource());
void ShowInfoTexts(CPDialog2& dialog, bool show);
