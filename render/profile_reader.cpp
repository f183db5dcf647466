/*
 * Turns the profiles file into logical lines, then takes the profile name, shader names and shader
 * directory from them. readProfileLine is the only reader; skipToEndOfProfile repeats it until an
 * end line or the end of the file.
 */
#include "render/profile_reader.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace {

constexpr const char ProfileStartKeyword[] = "profileStart";

bool isSpace(int c) {
    // EOF is ruled out first, and the cast keeps negative char values out of isspace.
    return c != EOF && std::isspace(static_cast<unsigned char>(c));
}

// Skips white space, line breaks included; leaves the next character unread.
void skipSpace(std::FILE* file) {
    int c = std::getc(file);
    while (isSpace(c))
        c = std::getc(file);
    if (c != EOF)
        std::ungetc(c, file);
}

// Reads a run of non-space characters; the character after it stays unread.
std::string readWord(std::FILE* file) {
    std::string word;
    int c = std::getc(file);
    while (c != EOF && !isSpace(c)) {
        word.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    return word;
}

void discardRestOfLine(std::FILE* file) {
    int c = std::getc(file);
    while (c != EOF && c != '\n')
        c = std::getc(file);
}

} // namespace

std::string readProfileLine(std::FILE* file) {
    std::string line;
    skipSpace(file);
    for (;;) {
        // A newline seen here comes directly after the last word, because readWord leaves the
        // following character unread.
        const int next = std::getc(file);
        if (next == EOF || next == '\n')
            return line;
        std::ungetc(next, file);
        // Also eats line breaks; this is how blanks before a break make the next physical line
        // join this one.
        skipSpace(file);
        const std::string word = readWord(file);
        // Empty only at the end of the file.
        if (word.empty())
            return line;
        if (word[0] == '#') {
            discardRestOfLine(file);
            if (!line.empty())
                return line;
            continue;
        }
        if (!line.empty())
            line.push_back(' ');
        line += word;
    }
}

void skipToEndOfProfile(std::FILE* file) {
    for (;;) {
        const std::string line = readProfileLine(file);
        if (line.find(ProfileEndKeyword) != std::string::npos)
            return;
        // Without the end-of-file or error check, an empty line would stop skipping early; with
        // it, a file that has run out cannot loop forever.
        if (line.empty() && (std::feof(file) || std::ferror(file)))
            return;
    }
}

bool profileNameOf(const std::string& line, std::string& name) {
    const std::size_t keywordLength = std::strlen(ProfileStartKeyword);
    // A line shorter than the keyword compares unequal.
    if (line.compare(0, keywordLength, ProfileStartKeyword) != 0)
        return false;
    // One separating character is always skipped, whatever it is.
    const std::size_t nameStart = keywordLength + 1;
    // "profileStart x" has 14 characters and gives "x"; "profileStart" and "profileStart " give
    // false.
    if (line.size() <= nameStart)
        return false;
    name = line.substr(nameStart);
    return true;
}

std::vector<std::string> shaderFileNames(const std::string& line, std::size_t keywordLength) {
    std::vector<std::string> names;
    if (line.size() <= keywordLength)
        return names;
    std::istringstream words(line.substr(keywordLength));
    std::string name;
    while (words >> name)
        names.push_back(name);
    return names;
}

std::string shaderDirectory(const std::string& profilesPath) {
    const std::size_t slash = profilesPath.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "data/profiles.txt" gives "data/".
    return profilesPath.substr(0, slash + 1);
}
