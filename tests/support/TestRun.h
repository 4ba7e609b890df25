#pragma once

// What every test program does around its tests.

// Gives the process a private home folder and no display. Comes before the application object.
void PrepareTestProcess();

// Runs the tests that the arguments select, and answers the exit code.
int RunTests(int argc, char** argv);
