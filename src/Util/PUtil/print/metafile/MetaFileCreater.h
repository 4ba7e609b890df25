#pragma once

// Lays printable items out without a print job and writes their pages into an exchange file: the number of pages, each page as its
// length and its enhanced metafile, and -1. The numbers are 32-bit little-endian.

#include <QByteArray>

#include <vector>

class CPrintData;

class CMetaFileCreater {
public:
    struct Item {
        CPrintData* data;
        int parameter = 0;
    };

    // Appends the stream to the file's bytes. Answers where each page's metafile starts, and last where the end mark does.
    static std::vector<int> WritePageStream(QByteArray& file, const std::vector<Item>& items);
    static std::vector<int> WritePages(QByteArray& file, CPrintData& item, int parameter);
    static int CountPages(const std::vector<Item>& items);
};
