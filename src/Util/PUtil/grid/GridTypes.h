// The small values that a grid and its model pass to each other. Rows and columns count from 0, without the titles.
#pragma once

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "Util/PUtil/values/PTypeInfo.h"

#include <optional>

/// The row of the column titles, and the column of the row titles.
constexpr int TitleIndex = -1;
constexpr int NoColumn = -1;
/// A width, height or length that the model leaves to the grid.
constexpr int AutoSize = -1;

struct GridCell {
    int row = -1;
    int col = -1;
    bool operator==(const GridCell&) const = default;
};

/// Both ends belong to the range.
struct GridRange {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const GridRange&) const = default;
};

/// A page may register controls of its own under further numbers.
enum class CellControl {
    Edit = 608,
    Combo = 609,
    ComboList = 610,
    Check = 611, ///< The cell's text is "1" or "0".
    DialogCombo = 612,
    Date = 634,
    Header = 730,
    Button = 745,
    HiddenButton = 749,
    BigListCombo = 877,
    ArrowButton = 878,
    HiddenArrowButton = 879,
};

enum class ColumnWidthMode {
    Fitted = 0,         ///< To the contents.
    Percent = 1,        ///< The user cannot change them.
    Proportional = 2,   ///< Percentages; dragged widths are kept as proportions.
    Pixels = 3,         ///< Dragged widths are kept, whatever the window's size.
    StretchedPixels = 4 ///< Dragged widths are kept, and share what the window has to spare.
};

/// When a cell's editor opens, apart from typing and F4.
enum class CellActivation { OnClick = 2, OnCurrent = 4, OnDoubleClick = 8 };

enum class SelectionAnswer { Default = 0, Done = 1, Refused = 2 };

enum class GridCommand { ResetColumnWidths = 504, Row = 505, RowFirst = 506, RowSecond = 507 };

/// One column of a model that declares its columns: {u"Belopp", TypeId::Num2, 18, Editable}.
struct GridColumn {
    enum Access { ReadOnly, Editable };

    GridColumn(QStringView title, TypeId type = TypeId::Text, int percent = 0, Access access = ReadOnly,
               CellControl control = CellControl::Edit);
    GridColumn MaxLength(int length) const;
    GridColumn Aligned(HorizontalAlign side) const;
    /// Enter starts a new line.
    GridColumn MultiLine() const;

    QString title;
    TypeId type;
    int percent; ///< Of the grid's width. The first column with 0 takes what the others leave.
    Access access;
    CellControl control;
    int maxLength = 0; ///< 0: that of the type.
    std::optional<HorizontalAlign> alignment;
    bool multiLine = false;
};

/// How one cell looks and is edited. Printing starts from a fresh style and uses `borders`, `wrap` and `alignment`.
struct CellStyle {
    QString text;
    QString choices; ///< Of a combo, one a line; the label of a check box.
    CellControl control = CellControl::Edit;
    HorizontalAlign alignment = HorizontalAlign::Left;
    Qt::AlignmentFlag verticalAlignment = Qt::AlignTop;
    QColor textColor;
    QColor backColor;
    BoxLines borders = noBoxLines;
    int maxLength = AutoSize;
    bool bold = false;
    bool italic = false;
    bool wrap = true;
    bool allowsEnter = false;
    bool threeState = false;
    bool readOnly = false;
    bool disabled = false;
};

struct SelectionColors {
    QColor focusedText, focusedEditableBack, focusedReadOnlyBack, text, back;

    /// The program's highlight.
    static SelectionColors Standard();
};

struct CornerMarks {
    bool right = false;
    bool left = false; ///< Only shown in the first column.
};

struct TitleTipText {
    QString text;
    bool suppress = false;
    bool force = false; ///< Also when the text fits.
};

/// Switches for all grids; the program turns them on at start-up.
struct GridSettings {
    bool alternateShading = false;
    bool centerCheckBoxes = false;
};
GridSettings& CurrentGridSettings();

Qt::Alignment ToQtAlignment(HorizontalAlign side);
HorizontalAlign AlignmentOfType(TypeId type);
/// AutoSize where there is no limit.
int TextLengthOfType(TypeId type);
/// Numbers by their value, with empty cells first; all else in Swedish order, without regard to case.
int CompareCellTexts(TypeId type, QStringView first, QStringView second);
