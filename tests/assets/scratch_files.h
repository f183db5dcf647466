#pragma once

#include <cstdio>
#include <string>

// An anonymous temporary file holding text, positioned at its end (readers
// seek to the start themselves). Closed by the caller.
std::FILE* fileWith(const std::string& text);

// In a death test's child: sends standard output to where the test reads the
// child's standard error, and drops standard error, so that only what the
// child prints on standard output is matched.
void matchStandardOutputOnly();
