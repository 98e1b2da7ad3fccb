// The one place the renderer includes OpenGL ES 3.0 (WebGL2 has the same subset).
#pragma once
#include <GLES3/gl3.h>
