// Compiled only so that its target builds the precompiled headers that other targets reuse.
