#pragma once

#include <cstdio>
#include <cstring>

// The entry numbered n (counted from 1) of the entries read so far, or null
// when the file names one it has not given.
template <class List> auto numbered(List& list, int n) -> decltype(&list[0]) {
    if (n < 1 || static_cast<std::size_t>(n) > list.size())
        return nullptr;
    return &list[n - 1];
}

// The line loop both mesh readers share. Reads file from its start in pieces
// of at most 255 characters (a longer line is read, and parsed, piece by
// piece), skips the pieces whose first character is one of commentLetters,
// and hands every other piece to parseLine, which returns 0 or a negative
// code. Stops at the first negative code and returns it with lineFailed set.
// At the end of input returns -2 on a read error, -3 when fewer than four
// pieces were parsed, else 0.
template <class ParseLine>
int readMeshLines(std::FILE* file, const char* commentLetters, ParseLine parseLine,
                  bool& lineFailed) {
    lineFailed = false;
    std::fseek(file, 0, SEEK_SET);
    char line[256];
    int parsed = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] != '\0' && std::strchr(commentLetters, line[0]))
            continue;
        const int code = parseLine(line);
        if (code < 0) {
            lineFailed = true;
            return code;
        }
        ++parsed;
    }
    if (std::ferror(file))
        return -2;
    if (parsed < 4)
        return -3;
    return 0;
}
