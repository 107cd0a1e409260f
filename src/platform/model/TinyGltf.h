#pragma once

// tinygltf as every file of ours includes it: the image codecs stay out, because our models
// carry no embedded pictures (a primitive names its material, a material its textures), and
// the class's default callbacks must agree in every translation unit.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
