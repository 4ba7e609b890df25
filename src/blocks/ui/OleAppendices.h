// The embedded appendices of a closing. An embedded object is here a file's name and its bytes, which open in the desktop's program for
// that kind of file. All objects live in "BlkOLE.bin" in the closing's "bin" folder: a count, then each object followed by the number of
// its appendix. Objects that programs of another platform embedded cannot be read here; a file that holds one, or that could not be
// read to its end, is kept as it is and never written over.
#pragma once

#include "Util/PUtil/print/layout/PrintCommand.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/ClosingLinks.h"

class CBilageNodeInfo;
class CBilageTreeNodePtrList;

/// The appendix of kind 70: a page header, and its object in the handler's document.
class CBlkOleBilaga : public CBlkData2 {
public:
    explicit CBlkOleBilaga(const BlockSetup& setup);

    void Recalculate(CellId) override {}
    bool ReadExtraState(CPCacheFile& file) override;
    /// A page with the object, or with the text that says it cannot be shown.
    bool Print(int printCode) override;
};

/// One embedded object.
struct COLEExCntrItem {
    int appendixNumber = 0;
    QString fileName;
    QByteArray content;
    bool open = false;
};

class COLEHandler : public IOleAppendices {
public:
    static constexpr QStringView fileName = u"BlkOLE.bin";

    explicit COLEHandler(CBilageTreeNodePtrList& tree);

    /// False when the file is missing, cannot be read, or holds objects that cannot be read here; the last is then kept.
    bool Load(const IGetBinDir& folder) override;
    /// Writes nothing over a file that was not read in full.
    bool Save(const IGetBinDir& folder) override;
    bool IsModified() const override { return modified; }
    void DeleteItemOf(const CBlkData2& block) override;
    void Reset() override;

    void EnsureDocument() { ready = true; }
    void CloseDocument();
    bool IsReady() const { return ready; }
    bool HasItems() const { return !items.empty(); }
    /// Whether the file on disk is kept untouched.
    bool KeepsStoredFile() const { return keepStoredFile; }
    const std::vector<COLEExCntrItem>& Items() const { return items; }

    /// Embeds a file that the user chooses. Null when the user cancels or the file cannot be read.
    COLEExCntrItem* InsertNewItem();
    bool CreateItemForAppendix(const CBilageNodeInfo& node);
    COLEExCntrItem* FindOleItemOfAppendix(const CBilageNodeInfo* node);
    COLEExCntrItem* FindItemOfBlock(const CBlkData2& block);
    /// Opens a copy of the object in the desktop's program for it.
    bool ActivateItem(const CBilageNodeInfo& node);
    bool DeleteItem(const CBilageNodeInfo& node);

private:
    CBilageTreeNodePtrList& tree;
    std::vector<COLEExCntrItem> items;
    bool ready = false;
    bool modified = false;
    bool keepStoredFile = false;
};

/// Draws an embedded appendix on its page: nothing without an object, else the text that the object cannot be shown.
class COLECommand : public CPrintCommandEx {
public:
    COLECommand(const QString& nodeText, bool hasItem);
    void Play(CCanvas& canvas, PlayMode mode) const override;

    QString fallbackText;
    bool hasItem;
};

/// The closing's handler, which the program installs at start.
COLEHandler* GetOleHandler();
void InstallOleHandler(CBokfData& data);
