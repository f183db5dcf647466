/*
 * Turns a text binding into one string per draw: an unbound value gives the label alone, and
 * otherwise printed lays out the label and then the value in a string sized to hold all of it.
 */
#include "hud/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace {

const char* labelOf(const TextBinding& binding) {
    return binding.label != nullptr ? binding.label : "";
}

// vsnprintf measures first, so the result always holds the whole text.
__attribute__((format(printf, 1, 2))) std::string printed(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    // The first vsnprintf uses up its list, so it gets a copy and the second pass reads the
    // untouched original.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    // A negative length (an encoding error) or a zero length leaves the string empty.
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

} // namespace

std::string formatFloat(const TextBinding& binding) {
    if (binding.value == nullptr)
        return labelOf(binding);
    // A value of 7.5 with an empty label prints as "7.50".
    return printed("%s%4.2f", labelOf(binding),
                   static_cast<double>(*static_cast<const float*>(binding.value)));
}

std::string formatInt(const TextBinding& binding) {
    if (binding.value == nullptr)
        return labelOf(binding);
    return printed("%s%d", labelOf(binding), *static_cast<const int*>(binding.value));
}

std::string formatString(const TextBinding& binding) {
    if (binding.value == nullptr)
        return labelOf(binding);
    return printed("%s%s", labelOf(binding), static_cast<const char*>(binding.value));
}
