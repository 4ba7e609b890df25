#pragma once

// The module tree of an archive: a module is a folder on disk, a submodule a group of its files, a file one member.

#include <QString>

#include <memory>
#include <vector>

class CPFileInfo {
public:
    QString name; // below the module's folder, with '\' between folders, as stored: Sub\File.dat
    quint64 size = 0;
    // The name on the disk, where the stored one cannot give it back: one that holds '\', which the archive takes for a folder.
    QString diskName{};
};

class CPSubmoduleInfo {
public:
    QString name; // may be empty
    std::vector<std::unique_ptr<CPFileInfo>> files;
    // The masks that found the files, below the module's folder; never stored in the archive.
    std::vector<QString> patterns;
};

class CPModuleInfo {
public:
    QString name;   // for an information entry "^~iNfO~^", TAB, the key, TAB and the value
    QString folder; // on disk, with a trailing separator when not empty; never stored in the archive
    quint16 volume = 0;
    bool compressed = false;
    bool selected = false;
    quint64 offset = 0; // of the module's "HM" tag in its volume
    std::vector<std::unique_ptr<CPSubmoduleInfo>> submodules;
};
