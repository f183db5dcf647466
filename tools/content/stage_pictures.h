#pragma once

#include <string>
#include <vector>

#include "picture.h"

// The six stage-select pictures, in stage order, each drawn from its stage
// file under stagesDir ("stage01.xml" to "stage06.xml").
std::vector<Picture> stagePictures(const std::string& stagesDir);
