#pragma once

#include <string>
#include <vector>

// One record of the sounds list: a tag and the WAV file filed under it.
struct SoundRecord {
    std::string tag;
    std::string path;
};

// Reads the sounds list at path into records, in file order, duplicates kept.
// Each field is a blank-free word of at most 255 characters; line breaks carry
// no meaning. A trailing tag without a path is dropped. When the list cannot be
// opened, prints "Failed to open file <path> : <reason>" on standard error and
// returns false.
bool readSoundList(const char* path, std::vector<SoundRecord>& records);

// The same, appending that line to messages instead of printing it.
bool readSoundList(const char* path, std::vector<SoundRecord>& records, std::string& messages);
