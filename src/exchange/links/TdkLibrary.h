#pragma once

// The development kit of Kelvo Torvik, "tdk.dll", as the program calls it. Every call but CreateData, GetErrorText and Close answers
// a result record of five 32-bit words, which comes first here; texts are ANSI buffers that the kit may rewrite. The kit is looked
// for through the accounting program's registry entry and loaded at run time; where it is missing every entry stays null.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Word 0 is the result code (0 is success), word 2 a detail; the others only go back to GetErrorText.
using TdkResult = std::array<std::int32_t, 5>;

extern "C" {
using TdkGetVariantCall = void (*)(TdkResult* result, int* variant, int, int, int, char* systemFolder);
using TdkGetErrorTextCall = void (*)(const TdkResult* result, int, char* buffer, int size);
using TdkGetCompanyNameExCall = void (*)(TdkResult* result, char* companyFolder, char flag, char* systemFolder, char* name, int size,
                                         int* variant, int* first, int* second);
using TdkRecordCall = void (*)(TdkResult* result, int record);
using TdkCloseCall = void (*)();
using TdkCreateDataCall = int (*)(int table);
using TdkGetDataCall = void (*)(TdkResult* result, int record, int itemKind, int index, int* item);
using TdkOpenExCall = void (*)(TdkResult* result, char* systemFolder, char* companyPath, int access);
using TdkOpenEx2Call = void (*)(TdkResult* result, char* systemFolder, char* companyPath, const char*, const char*, int access);
using TdkGetStrCall = void (*)(TdkResult* result, int record, int field, char** buffer, int length);
using TdkGetIntCall = void (*)(TdkResult* result, int record, int field, int* value);
using TdkGetDoubleCall = void (*)(TdkResult* result, int record, int field, double* value);
using TdkSetStrCall = void (*)(TdkResult* result, int record, int field, char* text);
using TdkSetBoolCall = void (*)(TdkResult* result, int record, int field, char value);
using TdkSetDoubleCall = void (*)(TdkResult* result, int record, int field, double value);
using TdkSetIntCall = void (*)(TdkResult* result, int record, int field, int value);
using TdkSetSortOrderCall = void (*)(TdkResult* result, int record, int order);
using TdkGetSieCall = void (*)(TdkResult* result, int sieType, char yearId, const char* folder, const char* fileName);
using TdkGetVersionCall = void (*)(TdkResult* result, int* version);
}

struct TdkEntryPoints {
    TdkGetVariantCall TdkGetVariant = nullptr;
    TdkGetErrorTextCall TdkGetErrorText = nullptr;
    TdkGetCompanyNameExCall TdkGetCompanyNameEx = nullptr;
    TdkRecordCall TdkAdd = nullptr;
    TdkCloseCall TdkClose = nullptr;
    TdkCreateDataCall TdkCreateData = nullptr;
    TdkGetDataCall TdkGetData = nullptr;
    TdkRecordCall TdkDelete = nullptr;
    TdkRecordCall TdkFind = nullptr;
    TdkRecordCall TdkFirst = nullptr;
    TdkRecordCall TdkNext = nullptr;
    TdkOpenExCall TdkOpenEx = nullptr;
    TdkOpenEx2Call TdkOpenEx2 = nullptr;
    TdkGetStrCall TdkGetStr = nullptr;
    TdkGetIntCall TdkGetBool = nullptr;
    TdkGetDoubleCall TdkGetDouble = nullptr;
    TdkGetIntCall TdkGetDate = nullptr;
    TdkSetStrCall TdkSetStr = nullptr;
    TdkSetBoolCall TdkSetBool = nullptr;
    TdkSetDoubleCall TdkSetDouble = nullptr;
    TdkSetIntCall TdkSetDate = nullptr;
    TdkGetIntCall TdkGetLength = nullptr;
    TdkRecordCall TdkUpdate = nullptr;
    TdkSetSortOrderCall TdkSetSortOrder = nullptr;
    TdkRecordCall TdkDeleteStruct = nullptr;
    TdkGetSieCall TdkGetSie = nullptr;
    TdkGetVersionCall TdkGetVersion = nullptr;

    // The entries that every use of the kit needs; TdkGetCompanyNameEx, TdkOpenEx2 and TdkGetVersion may be missing.
    bool HasRequired() const;
};

// A loaded kit; unloaded when destroyed. Its entries are bound one by one, as the wrapper asks for them.
class TdkLibrary {
public:
    virtual ~TdkLibrary() = default;
    // Null when the library does not export the name.
    virtual void* Resolve(const char* decoratedName) = 0;
};

// Loads the file, or answers null. A test installs its own loader; an empty function restores the real one.
using TdkLoader = std::function<std::unique_ptr<TdkLibrary>(const QString& path)>;
void InstallTdkLoader(TdkLoader loader);
std::unique_ptr<TdkLibrary> LoadTdkLibrary(const QString& path);
