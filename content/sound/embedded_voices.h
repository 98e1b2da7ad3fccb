// Voice recordings made by the speech synthesiser at build time and compiled in; empty
// when the build machine had no synthesiser.
#pragma once
#include <cstddef>
#include <span>

namespace Velorin::Kivuto {

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

std::span<const EmbeddedFile> embeddedVoices();

}  // namespace Velorin::Kivuto
