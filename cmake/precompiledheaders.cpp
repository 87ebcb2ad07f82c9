// The unit that the precompiled headers of a kind are made for (cmake/precompiledheaders.cmake): it is
// the headers alone.
