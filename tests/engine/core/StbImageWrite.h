#pragma once
// The PNG writer the tests use to make their pictures, compiled into each test
// file that includes it. Marked as a system header: the library's own code is
// not held to our warning flags.
#pragma GCC system_header

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
