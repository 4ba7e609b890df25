#pragma once

// What the kit wrapper offers the maker's other programs to keep their customer and project registers in step with Kelvo Torvik,
// and to look up prices and costs of article lines. Nothing in the closing program calls these; they complete the wrapper. Every
// write runs with the kit's own error texts switched off, so that a refusal is told by the messages here.

#include "exchange/links/TorvAPI.h"

#include <bitset>
#include <map>
#include <optional>

// A customer of the register, by the wrapper's field numbers of the customer table.
struct TorvCustomer {
    std::map<int, OptionalText> texts;
    std::map<int, std::optional<bool>> flags; // fields 42, 43 and 44
    bool bankgiroValid = true, plusgiroValid = true, orgNumberValid = true;
    QString manager; // the customer manager, written as the seller
};

// A row of the article table, read by its number: the texts of fields 0, 1 and 3 and the flag of field 2.
struct TorvArticle {
    std::map<int, OptionalText> texts;
    std::optional<bool> flag;
};

struct TorvProject {
    OptionalText number, name, customer;
    std::map<int, OptionalText> texts; // fields 4, 5, 7 and 10
    CPDateEx start, end;
    bool finished = false;
};

namespace torvstatus {
// Cleared flags name what Kelvo Torvik refused.
enum Flag {
    NameOrOrgNumberDiffers = 0,
    Bankgiro = 1,
    Plusgiro = 2,
    Category = 3,
    Country = 4,
    DeliveryCountry = 5,
    OrgNumber = 6,
    ManagerAsSeller = 7,
    LongSignature = 8,
    RecordOpen = 9,
    Stored = 10,
    Reached = 11
};
constexpr int count = 14;
} // namespace torvstatus
using TorvSaveStatus = std::bitset<torvstatus::count>;

// The fields whose texts are too long: their field names and allowed lengths, in the order of the check.
struct TooLongField {
    QString name;
    int allowed;
};

bool DeleteCustomer(CTorvAPI& kit, const QString& number, const QString& name);
bool DeleteProject(CTorvAPI& kit, const QString& number, const QString& name);
// Neither the number nor the name is in the customer table.
bool IsNewCustomer(CTorvAPI& kit, const QString& number, const QString& name);
bool ReadCustomer(CTorvAPI& kit, const QString& number, TorvCustomer& customer);
bool ReadProject(CTorvAPI& kit, const QString& number, TorvProject& project);
bool ReadArticle(CTorvAPI& kit, const QString& number, TorvArticle& article);
// Whether a code is in one of the kit's lists; a single blank counts as empty, and an empty code is always there.
bool IsCategoryInList(CTorvAPI& kit, const QString& code);
bool IsSellerInList(CTorvAPI& kit, const QString& code);

QList<TooLongField> CheckCustomerLengths(CTorvAPI& kit, const TorvCustomer& customer);
QList<TooLongField> CheckProjectLengths(CTorvAPI& kit, const TorvProject& project);
void ShowLengthMessage(const QList<TooLongField>& tooLong, const QString& programName);

TorvSaveStatus WriteCustomer(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate);
// The same up to the store: the status of the field writes, and nothing is saved.
TorvSaveStatus WriteCustomerFields(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate);
TorvSaveStatus WriteProject(CTorvAPI& kit, const TorvProject& project, bool forceUpdate);

enum class ReportAnswer { Done, WriteAgainForced, Retry, Stop };
// Tells the user what was refused; the stored customer is what Kelvo Torvik holds.
ReportAnswer ReportCustomerStatus(const TorvSaveStatus& status, TorvCustomer& customer, const TorvCustomer& stored,
                                  const QString& programName);
ReportAnswer ReportProjectStatus(const TorvSaveStatus& status, const QString& projectNumber, const QString& programName);

// One article line of a price lookup.
struct PriceLine {
    QString customer, article, firstCode, priceList, thirdCode;
    CNum4 discount = CNum4::Empty();
    CNum2 price = CNum2::Empty();
    CNum2 cost = CNum2::Empty();
};

struct PriceResult {
    QString missingCustomers, customersWithoutPriceList, missingArticles;
    CTorvError error;
    bool ok = true;
};

PriceResult GetPrices(CTorvAPI& kit, QList<PriceLine*>& lines);
// The price after the line's discount in per cent, both as the kit rounds them.
CNum2 DiscountedPrice(double price, const CNum& discount);
void ReportPriceResult(const PriceResult& result);
