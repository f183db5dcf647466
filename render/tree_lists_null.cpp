#include "render/tree.h"

// Without a display there are no lists to build or delete.
void buildTreeLists(Tree&, int) {}

void releaseTreeLists(Tree&) {}
