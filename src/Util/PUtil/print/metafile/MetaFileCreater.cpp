/*
 * Attaches the items to one page collector, prints them into it, and appends each recorded page to
 * the file's bytes as an enhanced metafile. Writing and counting both go through ItemLayout, whose
 * lifetime brackets the items' BeginPrint and EndPrint.
 */
#include "Util/PUtil/print/metafile/MetaFileCreater.h"

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/print/metafile/MetafilePlayer.h"

#include <QtEndian>

namespace {

constexpr int endMark = -1;

// The pages of some items, which stay attached for as long as the pages can be played.
class ItemLayout {
public:
    explicit ItemLayout(const std::vector<CMetaFileCreater::Item>& items) : items(items)
    {
        for (const auto& [data, parameter] : items) {
            pages.SetCurrentItem(data);
            data->SetLinePrint(&pages);
            data->BeginPrint(0);
            data->Print(parameter);
        }
    }

    ~ItemLayout()
    {
        for (const auto& item : items) {
            item.data->EndPrint();
            item.data->SetLinePrint(nullptr);
        }
    }

    CLinePrint pages;

private:
    // Only a reference, so the vector must outlive the layout; the temporary list in WritePages
    // lasts until its call returns.
    const std::vector<CMetaFileCreater::Item>& items;
};

void AppendInt(QByteArray& file, qsizetype number)
{
    file.resize(file.size() + sizeof(qint32));
    // After the resize, end() lies just past the four new bytes, which the number then fills.
    qToLittleEndian(static_cast<qint32>(number), file.end() - sizeof(qint32));
}

} // namespace

std::vector<int> CMetaFileCreater::WritePageStream(QByteArray& file, const std::vector<Item>& items)
{
    ItemLayout layout(items);
    std::vector<int> offsets;
    AppendInt(file, layout.pages.GetPageCount());
    for (int number = 1; number <= layout.pages.GetPageCount(); ++number) {
        const QByteArray metafile = ToEnhancedMetafile(layout.pages.RecordPage(number, PlayMode::Print));
        AppendInt(file, metafile.size());
        // Taken after the length is written: in an empty file the first offset is 8, four bytes of
        // page count and four of length.
        offsets.push_back(static_cast<int>(file.size()));
        file += metafile;
    }
    offsets.push_back(static_cast<int>(file.size()));
    AppendInt(file, endMark);
    return offsets;
}

std::vector<int> CMetaFileCreater::WritePages(QByteArray& file, CPrintData& item, int parameter)
{
    return WritePageStream(file, {{&item, parameter}});
}

int CMetaFileCreater::CountPages(const std::vector<Item>& items)
{
    return ItemLayout(items).pages.GetPageCount();
}
