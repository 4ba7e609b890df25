#pragma once

// The company type "Aktiebolag, ekonomisk förening" holds two forms that the law speaks of in different words, and so does the type
// "Ideell förening, stiftelse". The stored type keeps its one value; the form is told from the company's own text of it (FtgTyp,
// which the SIE file's #FTYP or the company page sets) and, for the first type where that says nothing, from the organisation
// number's group digit. A company of the second type is a non-profit association unless its form text names a foundation.

#include <QString>

class CKHAppData;

inline constexpr QStringView associationFormText = u"Ekonomisk förening";
inline constexpr QStringView limitedCompanyFormText = u"Aktiebolag";
inline constexpr QStringView foundationFormText = u"Stiftelse";
inline constexpr QStringView nonProfitFormText = u"Ideell förening";

// True for an economic association: only of the type "Aktiebolag, ekonomisk förening".
bool IsEconomicAssociation(const CKHAppData& company);

// True for a foundation: only of the type "Ideell förening, stiftelse", and only where the form text is the SIE file's code "S" or
// names a "stiftelse". The company's name says nothing of its form.
bool IsFoundation(const CKHAppData& company);

// True where the company's law has its board draw up a control balance sheet when the equity may have fallen below half the registered
// share capital: the companies act's, for a limited company. An economic association's contributions vary with its members and its law
// sets no such line; a partnership, a sole trader, a non-profit association and a foundation have none either. A closing without a
// company type is offered the statement all the same.
bool HasControlBalanceSheet(const CKHAppData& company);

// True for a partnership and a sole trader, which pay no income tax of their own: their owners are taxed on the result.
bool IsTaxedThroughOwners(const CKHAppData& company);

// The basic deduction that a non-profit association makes from its taxable surplus before the tax is computed, in kronor: 15 000,
// never more than the surplus. A foundation and every other kind of company has none (0).
int BasicDeductionOf(const CKHAppData& company);

// The form text of a SIE file's #FTYP code: an association's codes give associationFormText, "AB" and the other companies with
// share capital limitedCompanyFormText, "S" foundationFormText, and every other code nothing.
QString CompanyFormOfSieType(QStringView code);

// An aktiebolag's words of a report or statement text in an economic association's: the share capital becomes the members'
// contributions, the general meeting the association's, the articles its statutes. Other text is left as it stands.
QString InAssociationWords(QString text);

// An aktiebolag's words of a report text in a non-profit association's: the general meeting becomes its annual meeting, the articles
// its statutes, the shareholders its members. It has no share capital, so those words have no counterpart and stand as they are.
QString InNonProfitWords(QString text);

// An aktiebolag's words of a report text in a foundation's: its board takes the place of the general meeting, its statutes that of the
// articles, and "Stiftelsen" speaks where "Företaget" or "bolaget" does. It has neither shares nor owners, so those words stand.
QString InFoundationWords(QString text);

// An aktiebolag's words of a report text in a partnership's or a sole trader's: the dividend paid becomes the owners' deposits and
// withdrawals. Other text is left as it stands.
QString InOwnersWords(QString text);

// The text in the words of the company's own form: an economic association's, else as it stands. For texts that are stored as the
// template gave them (an appendix's title, a form's captions, a statement row) and changed only where shown and printed.
QString InCompanyFormWords(const CKHAppData& company, QString text);

// The text in the words that the company's annual report speaks, as its template is opened: an economic association's, a foundation's
// or a non-profit association's; a limited company's, a partnership's and a sole trader's as it stands. For what the program tells the
// user of the report, such as the closing check's findings on the meeting that adopts it.
QString InReportWords(const CKHAppData& company, QString text);
