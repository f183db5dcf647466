#include "sound/sound_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool readSoundList(const char* path, std::vector<SoundRecord>& records) {
    std::string messages;
    const bool read = readSoundList(path, records, messages);
    std::fputs(messages.c_str(), stderr);
    return read;
}

bool readSoundList(const char* path, std::vector<SoundRecord>& records, std::string& messages) {
    std::FILE* list = std::fopen(path, "r");
    if (list == nullptr) {
        const int error = errno;
        messages +=
            std::string("Failed to open file ") + path + " : " + std::strerror(error) + "\n";
        return false;
    }
    // The widths keep a longer word from running past the buffers; its rest is
    // read as the next field.
    char tag[256];
    char file[256];
    while (std::fscanf(list, "%255s %255s\n", tag, file) == 2) {
        records.push_back({tag, file});
    }
    std::fclose(list);
    return true;
}
