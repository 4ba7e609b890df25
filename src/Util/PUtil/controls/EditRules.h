// What the value type of a text field decides: which characters it takes, when it is valid, how it is aligned and stepped.
#pragma once

#include "Util/PUtil/values/PTypeInfo.h"

#include <QFlags>
#include <QString>

#include <optional>

// Field types that no typed value has.
constexpr auto PlainNumberType = TypeId{3};
constexpr auto PersonalNumberType = TypeId{17};
constexpr auto HoursType = TypeId{19}; ///< A number that may hold ':'.

enum class EditMode { Editable = 0x400, ReadOnly = 0x800 };

enum class EditOption {
    NoMinus = 0x40,
    PlusAllowed = 0x80,
    ReadOnlyLook = 0x200,
    Highlighted = 0x1000,
    AnyUnicode = 0x2000, ///< For paths. Other fields refuse characters that a closing cannot store.
    PastesOneNumber =
        0x4000, ///< A text that is read as a number where it can be: a paste of several cells is refused as in a number field.
};
using EditOptions = QFlags<EditOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(EditOptions)

struct EditFlags {
    TypeId type = TypeId::Text;
    EditMode mode = EditMode::Editable;
    EditOptions options = {};
};

bool IsNumericEditType(TypeId type);
/// Whether a printable character may be typed into a field that holds `text`.
bool IsEditCharAllowed(const EditFlags& flags, QChar character, QStringView text);
bool IsEditTextValid(const EditFlags& flags, const QString& text);
/// The text as shown while it is edited: amounts lose their grouping.
QString EditFormOf(TypeId type, QString text);
/// A date in the form 2021-12-31; any other text as it is.
QString NormalizedDateText(const QString& text);
/// Nothing when the field does not step.
std::optional<QString> SteppedEditText(const EditFlags& flags, const QString& text, int step);
/// Clipboard text made fit for a field with one line.
QString SingleLineText(TypeId type, QString text);
/// The one value of a text pasted into a number field, without the tabs and line breaks that a spreadsheet puts around a copied cell;
/// nothing when it holds several, which run together would read as another number.
std::optional<QString> PastedNumber(const QString& text);
/// Whether an organisation number has just reached the place of its hyphen.
bool NeedsOrgNoHyphen(TypeId type, QStringView text);
/// Whether a "-" or "+" typed just after an organisation number's separator takes its place: the "+" of a person of a hundred or
/// more, typed after the hyphen that the field put in by itself.
bool ReplacesOrgNoSeparator(TypeId type, QStringView before, QChar typed);

/// The leading integer of a text, with digit grouping ignored; 0 when there is none.
int ParseGroupedInt(QStringView text);
