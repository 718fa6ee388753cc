// The targets that make the precompiled headers (cmake/Precompiled.cmake)
// need a source of their own; they compile nothing else.
