#pragma once

#include <string>

// What a text element shows: a label printed first, then the value it points
// at. The value's type (float, int or zero-terminated string) is fixed by the
// element's formatter; the pointer is null until the element is bound.
struct TextBinding {
    const void* value = nullptr;
    const char* label = "";
};

// Turns a binding into the text of one draw. Whatever the length of the label
// or the size of the value, the whole text is produced (no fixed buffer). A
// null label reads as empty; a null value gives the label alone.
using Formatter = std::string (*)(const TextBinding& binding);

// "%s%4.2f": value points at a float.
std::string formatFloat(const TextBinding& binding);
// "%s%d": value points at an int.
std::string formatInt(const TextBinding& binding);
// "%s%s": value points at a zero-terminated string.
std::string formatString(const TextBinding& binding);
