#include "closing/ui/company/StyrelseKontaktGridData.h"

#include "closing/model/StyrelseKontakt.h"

namespace {
enum Column { Role, FirstName, LastName, PersonalNumber, Email };
}

CStyrelseKontaktGridData::CStyrelseKontaktGridData()
    : CPGridData({{u"Roll", TypeId::Text, 33},
                  {u"Förnamn", TypeId::Text, 15},
                  {u"Efternamn", TypeId::Text, 15},
                  {u"Personnummer", TypeId::Text, 17},
                  {u"E-postadress", TypeId::Text, 20}})
{}

int CStyrelseKontaktGridData::GetRowCount() const
{
    return board ? board->GetCount() : 0;
}

QString CStyrelseKontaktGridData::GetCellText(int row, int col) const
{
    const CStyrelseKontakt* contact = board ? board->GetAt(row) : nullptr;
    if (!contact)
        return {};
    switch (col) {
    case Role: return contact->GetRoleText(CStyrelseKontakt::RoleText::WithTasks, Language::Swedish);
    case FirstName: return contact->firstName;
    case LastName: return contact->lastName;
    case PersonalNumber: return contact->personalNumber.ToText(OrgNoStyle::Short);
    case Email: return contact->email;
    default: return {};
    }
}

bool CStyrelseKontaktGridData::OnLeftDoubleClick(int row, int /*col*/)
{
    if (row < 0 || !onDoubleClick)
        return false;
    onDoubleClick();
    InvalidateGrid();
    return true;
}
