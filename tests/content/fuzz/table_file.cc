// The table file that one table reader target feeds, named by its build.
extern const char* const kTableFile;
const char* const kTableFile = ORVANE_FUZZ_TABLE;
