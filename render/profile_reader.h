#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The text side of the shader profiles file: logical lines, the profile name
// and the shader directory. No GL here, so it can be read without a window.

// Reads one logical line: its words joined by single spaces. A line break ends
// the line only when it follows a word directly (blanks before it make the next
// physical line continue this one). A word starting with "#" discards the rest
// of its physical line; it ends the line if words were read, otherwise reading
// goes on at the next physical line without skipping blank lines, so a blank
// line right after a comment-only line reads as "". The end of the file ends
// the line too; "" then means nothing was left.
std::string readProfileLine(std::FILE* file);

// Ends a profile's definition.
constexpr const char ProfileEndKeyword[] = "endProfile";

// Skips the rest of a broken definition, up to and including the next line that
// mentions the end keyword anywhere, or to the end of the file, or to a read
// error, after which every read would give nothing again. An empty line (a
// blank line after a comment-only one) is skipped like any other.
void skipToEndOfProfile(std::FILE* file);

// The name on a "profileStart" line: everything after the keyword and one
// separating character. False when the line does not begin with the keyword
// or leaves no name after it.
bool profileNameOf(const std::string& line, std::string& name);

// The words after the first `keywordLength` characters of a shader list line.
std::vector<std::string> shaderFileNames(const std::string& line, std::size_t keywordLength);

// The directory part of a path, up to and including its last "/"; "" when the
// path has none. Shader file names are relative to it.
std::string shaderDirectory(const std::string& profilesPath);
