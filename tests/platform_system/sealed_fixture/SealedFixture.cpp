// The executable of a bundle that tests only seal and check; it is never loaded.
extern "C" int norvaSealedFixtureMarker() { return 1; }
