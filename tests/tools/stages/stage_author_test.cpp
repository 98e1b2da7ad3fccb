#include <gtest/gtest.h>

#include "tools/stages/stage_author.h"
