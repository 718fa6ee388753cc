// The targets that make the precompiled headers (cmake/Precompiled.cmake,
// tests/numeric) need a source of their own; they compile nothing else.
