#pragma once

// The import from the fixed-asset register: its document (a "*.ZRA" file, or the text that the register hands over) becomes the
// appendices of the open closing. The assets are sorted into nine lists, grouped into the appendices that they fill, offered to the
// user, and then the appendices of an earlier import are removed and the new ones created under the main appendix of each asset account.

#include "blocks/engine/AssetImport.h"
#include "blocks/engine/AssetRecord.h"
#include "exchange/assets/XMLReader.h"

#include <functional>
#include <memory>
#include <vector>

class CBilageNodeInfo;
class CBlkData2;
class CBokfData;
class CKontoHanterare;

// One appendix that the import creates: 017 for the purchases of an asset account, 018 for its disposals, 022 for the special tax
// depreciation of one code, 022DPlan and 022Plan for the planned depreciation of buildings and of other assets.
class CBlk2Create : public AssetImportGroup {
public:
    CBlk2Create(BlockKind kind, const ImportedAsset& first);

    bool Matches(BlockKind kind, const ImportedAsset& asset) const;
    // The line of the import dialog.
    QString GetDescription(const CKontoHanterare& accounts) const;
    QString GetTitle() const;
    // The appendix code, which for 022 is the register's.
    QString GetCode() const;
    BlockKind GetBlockKind() const override { return kind; }
    int GetAccount() const override { return account; }

    bool selected = true;

private:
    BlockKind kind;
    int account;
    QString code;
};

// The creator of each kind, as FindOrAddCreator makes it.
class CBlk2Create017 final : public CBlk2Create {
public:
    explicit CBlk2Create017(const ImportedAsset& first) : CBlk2Create(BlockKind::Blk017, first) {}
};
class CBlk2Create018 final : public CBlk2Create {
public:
    explicit CBlk2Create018(const ImportedAsset& first) : CBlk2Create(BlockKind::Blk018, first) {}
};
class CBlk2Create022 final : public CBlk2Create {
public:
    explicit CBlk2Create022(const ImportedAsset& first) : CBlk2Create(BlockKind::Blk022, first) {}
};
class CBlk2Create022d final : public CBlk2Create {
public:
    explicit CBlk2Create022d(const ImportedAsset& first) : CBlk2Create(BlockKind::Blk022DPlan, first) {}
};
class CBlk2Create022p final : public CBlk2Create {
public:
    explicit CBlk2Create022p(const ImportedAsset& first) : CBlk2Create(BlockKind::Blk022Plan, first) {}
};

class CImportAnl {
public:
    explicit CImportAnl(CBokfData& data);
    virtual ~CImportAnl();
    Q_DISABLE_COPY_MOVE(CImportAnl)

    // The choice of the appendices to create (the import dialog); false cancels. Without one, every line goes as it is offered.
    std::function<bool(CImportAnl&)> chooseAppendices;
    // Brings the list of appendices forward before the appendices are created; absent where there is no window.
    std::function<void()> showAppendices;
    // The source is the document's text, not the path of a file.
    bool textMode = false;

    // The whole import; every outcome is told to the user.
    void Import(const QString& source);

    // What the dialog shows and sets.
    const std::vector<std::unique_ptr<CBlk2Create>>& GetCreators() const { return creators; }
    CSkatteAvskrivning machineryReport{CSkatteAvskrivning::Type::Equipment};
    CSkatteAvskrivning patentReport{CSkatteAvskrivning::Type::Patents};
    CSkatteAvskrivning totalReport{CSkatteAvskrivning::Type::Total};
    const CKontoHanterare& GetAccounts() const;
    const AssetImportData& GetAssets() const { return assets; }

    // Stable by acquisition date; an invalid date goes last.
    void SortAssets();
    CBlk2Create* FindOrAddCreator(BlockKind kind, const ImportedAsset& asset);
    // Null for a kind that no creator makes.
    static std::unique_ptr<CBlk2Create> MakeCreator(BlockKind kind, const ImportedAsset& first);
    // False when nothing was created.
    bool CreateAppendices();
    bool CreateTaxDepreciationAppendix(const CSkatteAvskrivning& report);

private:
    bool ReadDocument(CXMLReader& reader, const QString& source);
    void SortIntoLists(const CXMLReader& reader);
    void ReadTaxReports(const CXMLReader& reader);
    bool HasAnything() const;
    // Makes the asset's texts such as an appendix's cells store them, and notes for the user what that changed.
    void FitTexts(ImportedAsset& asset);
    // Null when there is no main appendix of the account.
    CBilageNodeInfo* FindMainAppendixNodeOfAccount(int account) const;
    CBilageNodeInfo* FindMainAppendixNode(int number) const;
    CBlkData2* CreateAppendixNode(QString title, const QString& code, BlockKind kind, CBilageNodeInfo& parent);

    CBokfData& data;
    AssetImportData assets;
    std::vector<std::unique_ptr<CBlk2Create>> creators;
    QStringList changedTexts;
};

// Turns a tax-depreciation report into what appendix 020 takes.
AssetRecord ToAssetRecord(const CSkatteAvskrivning& report);
