#include "Util/PUtil/files/MessageBoxIds.h"

namespace {

QString Captions(int captionsId)
{
    return captionsId != 0 ? LoadResString(captionsId) : QString();
}

} // namespace

void WarningBoxId(int textId)
{
    WarningBoxIdHelp(textId, 0);
}

void WarningBoxIdHelp(int textId, int helpId)
{
    WarningBoxHelp(LoadResString(textId), helpId);
}

void InfoBoxId(int textId)
{
    InfoBoxIdHelp(textId, 0);
}

void InfoBoxIdHelp(int textId, int helpId)
{
    InfoBoxHelp(LoadResString(textId), helpId);
}

int PMessageBoxInfoRes(int textId, int captionsId, int defaultButton, int cancelButton, int helpId)
{
    return PMessageBoxInfo(LoadResString(textId), Captions(captionsId), defaultButton, cancelButton, helpId);
}

int PMessageBoxQuestionRes(int textId, int captionsId, int defaultButton, int cancelButton, int helpId)
{
    return PMessageBoxQuestion(LoadResString(textId), Captions(captionsId), defaultButton, cancelButton, helpId);
}

int PMessageBoxInfoResCancel(int textId, int captionsId, int cancelButton)
{
    return PMessageBoxInfoRes(textId, captionsId, 1, cancelButton);
}

int PCheckMessageBoxRes(bool& checked, int textId, int captionsId, int defaultButton, int cancelButton, int helpId)
{
    return PCheckMessageBoxAuto(checked, LoadResString(textId), Captions(captionsId), defaultButton, cancelButton, helpId);
}
