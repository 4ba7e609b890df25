#pragma once

// The message boxes of "Util/Platform/Prompt.h" for texts of the string table, and with a typed format.

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"

void WarningBoxId(int textId);
void WarningBoxIdHelp(int textId, int helpId);
void InfoBoxId(int textId);
void InfoBoxIdHelp(int textId, int helpId);

// With the captions id 0, the text is "message|captions".
int PMessageBoxInfoRes(int textId, int captionsId, int defaultButton = 1, int cancelButton = NoCancelButton, int helpId = 0);
int PMessageBoxQuestionRes(int textId, int captionsId, int defaultButton = 1, int cancelButton = NoCancelButton, int helpId = 0);
int PMessageBoxInfoResCancel(int textId, int captionsId, int cancelButton);
int PCheckMessageBoxRes(bool& checked, int textId, int captionsId, int defaultButton = 1, int cancelButton = NoCancelButton,
                        int helpId = 0);

template <class... Arguments>
BoxAnswer QuestionBoxFormat(BoxButtons buttons, QStringView format, const Arguments&... arguments)
{
    return QuestionBoxQuiet(buttons, Format(format, arguments...));
}
