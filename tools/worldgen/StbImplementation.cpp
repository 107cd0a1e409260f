// The single-header library's code, compiled once for the generator.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "StbLibraries.h"
