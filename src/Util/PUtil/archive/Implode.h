#pragma once

// The "implode" compression format of archive members: a streaming encoder and decoder. Input is pulled through a read function and
// output pushed through a write function in pieces, so memory stays the same whatever the size of a member.
//
// The stream: two header bytes (literal mode, then the dictionary size as 4, 5 or 6 for 1024, 2048 or 4096 bytes), then bits, lowest
// first. A 0 flag bit is a literal (a Huffman code, or 8 raw bits); a 1 flag bit is a copy of earlier bytes, a length and a distance.
// The length 519 ends the stream.

#include <QtGlobal>

#include <functional>

enum class ImplodeLiterals { Raw = 0, Coded = 1 };

enum class ImplodeResult {
    Ok,
    BadHeader,   // literal mode or dictionary size unknown
    BadData,     // a copy from before the start of the output, or a code that no table holds
    Truncated,   // the input ended before the end mark
    ReadFailed,  // the read function answered an error
    WriteFailed, // the write function refused
};

// Answers the bytes put into the buffer, 0 at the end of the input, or -1 after an error.
using ImplodeRead = std::function<qint64(char* buffer, qint64 size)>;
// Answers false to stop the run.
using ImplodeWrite = std::function<bool(const char* data, qint64 size)>;

// The dictionary size is 1024, 2048 or 4096. A large input is packed in parts on so many threads (0: as many as the processors that
// this process may run on, up to six), to the same bytes as on one; the read and write functions are called on the calling thread
// alone.
ImplodeResult Implode(const ImplodeRead& read, const ImplodeWrite& write, ImplodeLiterals literals = ImplodeLiterals::Coded,
                      int dictionarySize = 2048, int threads = 0);
// Reads what Implode writes, with either literal mode and any of the three dictionary sizes.
ImplodeResult Explode(const ImplodeRead& read, const ImplodeWrite& write);
