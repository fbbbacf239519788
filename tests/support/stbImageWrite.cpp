// The one stb_image_write implementation of the test programs.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
