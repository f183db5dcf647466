// Any bytes given as a shader profiles file, read line by line as the profile
// loader reads it: every logical line must come to an end, consume something
// or reach the end of the file, and hold only words without a comment mark,
// joined by single spaces; the name and the shader file names taken from a
// line must be parts of it.
#include "render/profile_reader.h"
#include "tests/fuzz/memory_file.h"

#include <cctype>
#include <cstdlib>

namespace {

// The lengths of "VShaders" and "FShaders", where a shader list line's file
// names begin.
constexpr std::size_t ShaderKeywordLength = 8;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void checkLine(const std::string& line) {
    bool wordStart = true;
    for (const char character : line) {
        const auto c = static_cast<unsigned char>(character);
        if (c == ' ') {
            if (wordStart)
                std::abort();
            wordStart = true;
        } else if (std::isspace(c) || (wordStart && c == '#')) {
            std::abort();
        } else {
            wordStart = false;
        }
    }
    if (wordStart && !line.empty())
        std::abort();

    std::string name;
    if (profileNameOf(line, name) && (name.empty() || !endsWith(line, name)))
        std::abort();
    for (const std::string& file : shaderFileNames(line, ShaderKeywordLength)) {
        if (file.empty() || line.find(file) == std::string::npos)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = memoryFile(data, size);
    if (!file)
        return 0;
    long before = std::ftell(file);
    while (!std::feof(file)) {
        const std::string line = readProfileLine(file);
        checkLine(line);
        const long after = std::ftell(file);
        // A line that reads nothing before the end would keep the loader's
        // skipping of a broken profile going for ever.
        if (after <= before && !std::feof(file))
            std::abort();
        before = after;
    }
    std::fclose(file);
    return 0;
}
