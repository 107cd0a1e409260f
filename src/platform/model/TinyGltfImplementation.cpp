// The one translation unit that compiles tinygltf.
#define TINYGLTF_IMPLEMENTATION
#include "platform/model/TinyGltf.h"
