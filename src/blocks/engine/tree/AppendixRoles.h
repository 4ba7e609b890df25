#pragma once

// What the appendix tree and the account links ask of particular forms. The block class derives from its role too.

#include <QString>

class CBilageAtgardHanterare;

// Block 000, the specification of statement rows.
class IMainAppendix {
public:
    virtual ~IMainAppendix() = default;
    // Whether BindToTreeNode has run.
    virtual bool IsBound() const = 0;
    // Whether the last binding listed any account.
    virtual bool HasAccountRows() = 0;
    virtual bool HasAccountRow(int account) const = 0;
    // Made in the appendix dialog, and not from a statement template.
    virtual bool IsCreatedByUser() const = 0;
    // The appendix dialog's mark on what it makes: in use even before any of its rows holds an account.
    virtual void MarkCreatedByUser() = 0;
    virtual void MarkReadyIfAccountsAreReady() = 0;
    // Gives the appendix number to the standard actions that concern the base accounts under its statement rows.
    virtual void MarkActionsForAccounts(CBilageAtgardHanterare& /*actions*/, int /*appendixNumber*/) const {}
    // The listed account numbers joined by ",", as the audit basis names them beside the appendix.
    virtual QString ListAccountNumbers() const { return {}; }
};

enum class LinkedDocumentType { Unknown = -1, Pdf = 0, Word = 1, Excel = 2 };

class COfficeApp;
class CPPdfMerge;

// The external document.
class ILinkedDocument {
public:
    virtual ~ILinkedDocument() = default;
    virtual LinkedDocumentType GetDocumentType() const = 0;
    // Makes the PDF copy of the document where it is missing or older, and adds it to the merge when one is given; false, with a
    // warning shown, when there is no copy.
    virtual bool SaveToPdf(COfficeApp& word, COfficeApp& excel, CPPdfMerge* merge, int bookmarkLevel) = 0;
    // Where SaveToPdf puts the copy; empty when the document's name is not a plain one.
    virtual QString GetPdfPath() const = 0;
    // The name of the copy in the closing's "LinkedDoc" folder, without a folder.
    virtual QString GetLinkedFileName() const { return {}; }
};
