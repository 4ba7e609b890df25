// The pages "Signera årsredovisning digitalt" and "Digital inlämning av årsredovisning" of the finish group. Both need a signing and
// submission service that the program does not have: they say so, and their commands are disabled, so that nothing pretends to sign
// or to file.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"

class CDigitalServicePage : public CVallkorBaseDialog {
public:
    struct Command {
        int id;
        QStringView text;
    };

protected:
    CDigitalServicePage(int templateId, QStringView title, QStringView introduction, QList<Command> commands);
    void Build() override;

private:
    int templateId;
    QStringView title;
    QStringView introduction;
    QList<Command> commands;
};

class CDigitalSignDlg : public CDigitalServicePage {
public:
    enum Control { Sign = 8190 };
    CDigitalSignDlg();
};

class CDigitalInlDlg : public CDigitalServicePage {
public:
    enum Control { Submit = 8170, Preview = 9840 };
    CDigitalInlDlg();
};

// The line that both pages show.
inline constexpr QStringView noDigitalService =
    u"Programmet har ingen tjänst för digital signering och inlämning. Skriv ut årsredovisningen och skriv under den på papper, och "
    u"skicka in den på det sätt som Bolagsverket anvisar.";
